#include "machining/turning/ui/CAdvPropertySheet.h"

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
