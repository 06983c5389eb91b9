// Build step: writes the post-processor of the common Fanuc lathe dialect
// to the file named on the command line (FanucLathe.gpt of the installation
// source folder "gpost" in the program folder).
#include <cstdio>

#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/PostProcessor.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fanuc_lathe_post FILE\n");
        return 2;
    }
    ncgen::CPostProcessor post;
    ncgen::SetFanucLathePost(post);
    if (!post.WritePostFile(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
