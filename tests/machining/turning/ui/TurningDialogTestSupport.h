#pragma once
// What the turning dialog, sheet and preview tests share: the last message
// shown, and the part section with its blank.
#include <memory>
#include <string>
#include <vector>

#include "machining/turning/TurningChainFixture.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace turning_ui_test {

inline std::string LastReported(platform::ScopedRecordingMessages& messages)
{
    return messages->last() != nullptr ? messages->last()->text : std::string();
}

// Whether the label and value rows of a 'Save as default' dialog hold the pair.
inline bool HasRow(const std::vector<std::string>& rows, const std::string& label,
                   const std::string& value)
{
    for (std::size_t i = 0; i + 1 < rows.size(); i += 2)
        if (rows[i] == label && rows[i + 1] == value) return true;
    return false;
}

// An external tool with approach angle 95 and nose angle 80 degrees.
inline void SetExternalTool(CToolExtZeza& tool)
{
    tool.dCuttingAngle = 95.0;
    tool.dToolNoseAngle = 80.0;
    tool.strISOHolderStyle = "L";
    tool.nTurretPosition = 1;
}

// A part between Z 0 and -80 with a step at Z -40, and its blank.
struct Sections {
    std::unique_ptr<CContour> part =
        turning_test::Chain({{0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}});
    std::unique_ptr<CContour> blank =
        turning_test::Chain({{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}});
};

}  // namespace turning_ui_test
