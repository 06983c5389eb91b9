#pragma once
// Faults of the job that stop a generation, reported with the item they
// concern.
#include <string>

namespace ncgen {

enum : unsigned {
    kMessageToolMotionWithoutTool = 69950,
    kMessageUnknownTool = 69951,
    kMessageUnknownSubprogram = 69952,
    kMessageFeedAtSpeedZero = 69953,
};

// Shows the message (its "%s" replaced by what) through the message service.
void ReportGenerationFault(unsigned messageId, const std::string& what);

}  // namespace ncgen
