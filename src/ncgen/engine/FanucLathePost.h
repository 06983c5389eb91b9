#pragma once
// The post-processor of the common Fanuc lathe dialect (G code system A), the
// one FanucLathe.tfg describes for the interpreter: diameter programming,
// T0101 tool and offset words, G50 speed clamp, G96/G97, G98/G99, R arcs,
// G76 threading, G83/G74/G84/G85 hole cycles, G71/G72/G73/G70 and G74/G75
// contour and groove cycles, M98/M99 subprograms appended to the program and
// the %/O program frame. Every block template the generator can ask for is
// filled, so a generation with it never meets an empty block.
namespace ncgen {

class CPostProcessor;

// The machine name of this post in the catalogue of installable posts.
constexpr const char* kFanucLathePostName = "Fanuc lathe (G code system A)";
constexpr const char* kFanucLathePostFile = "FanucLathe.gpt";

// Replaces post's machine post data, miscellaneous functions and work
// coordinate codes by those of the dialect, then builds the system variables.
void SetFanucLathePost(CPostProcessor& post);

}  // namespace ncgen
