#include "machining/turning/ui/AdvancedSettingsSheet.h"

#include "machining/turning/ui/ToolPositioningPage.h"
#include "platform/base/StringTable.h"

AdvancedSettingsSheet::AdvancedSettingsSheet(unsigned captionId, CMachContourZeza* operation,
                                             CToolData* tool, int commandId, CContour* blank,
                                             CContour* partSection, QWidget* parent, int firstPage)
    : platform::PropertySheet(platform::LoadString(captionId), parent, false),
      operation_(operation),
      tool_(tool),
      commandId_(commandId),
      blank_(blank),
      partSection_(partSection)
{
    SetStartPage(firstPage);
}

void AdvancedSettingsSheet::AddPages(ToolPositioningPage& positioning)
{
    AddPage(&positioning);
    AddPage(&m_page2);
    AddPage(&m_page3);
    // The settings are many and worded tersely: the guide explains each
    // choice, reached here as from every other sheet of the operations.
    AddHelpButton();
}
