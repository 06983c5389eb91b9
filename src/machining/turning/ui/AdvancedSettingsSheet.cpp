#include "machining/turning/ui/AdvancedSettingsSheet.h"

#include "machining/turning/ui/CAdvPropertySheet.h"
#include "machining/turning/ui/CITAdvPropertySheet.h"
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
}

CAdvPropertySheet::CAdvPropertySheet(unsigned captionId, CMachContourZeza* operation, CToolData* tool,
                                     int commandId, CContour* blank, CContour* partSection,
                                     QWidget* parent, int firstPage)
    : AdvancedSettingsSheet(captionId, operation, tool, commandId, blank, partSection, parent,
                            firstPage)
{
    AddPages(m_page1);
}

unsigned CAdvPropertySheet::HelpContext() const
{
    switch (GetCommandId()) {
    case 20208:
    case 20209: return 134171;
    case 20173:
    case 20207: return 134336;
    case 20174:
    case 20175: return 134345;
    default: return 0;
    }
}

CITAdvPropertySheet::CITAdvPropertySheet(unsigned captionId, CMachContourZeza* operation,
                                         CToolData* tool, int commandId, CContour* blank,
                                         CContour* partSection, QWidget* parent, int firstPage)
    : AdvancedSettingsSheet(captionId, operation, tool, commandId, blank, partSection, parent,
                            firstPage)
{
    AddPages(m_page1);
}
