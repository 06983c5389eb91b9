/*
 * Loads a fault's text, puts the item it concerns at the first "%s" and shows it; a text without
 * "%s" is shown as loaded.
 */
#include "ncgen/generator/GenerationMessages.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace ncgen {

void ReportGenerationFault(unsigned messageId, const std::string& what) {
    std::string text = platform::LoadString(messageId);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, what);
    platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

}  // namespace ncgen
