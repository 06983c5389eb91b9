#pragma once
// What the turning dialog, sheet and preview tests share: the last message
// shown, and the part section with its blank.
#include <memory>
#include <string>

#include "machining/turning/TurningChainFixture.h"
#include "platform/base/MessageService.h"

namespace turning_ui_test {

inline std::string LastReported(platform::ScopedRecordingMessages& messages)
{
    return messages->last() != nullptr ? messages->last()->text : std::string();
}

// A part between Z 0 and -80 with a step at Z -40, and its blank.
struct Sections {
    std::unique_ptr<CContour> part =
        turning_test::Chain({{0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}});
    std::unique_ptr<CContour> blank =
        turning_test::Chain({{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}});
};

}  // namespace turning_ui_test
