/*
 * Passes its arguments to the shared sheet and adds the page for internal tools.
 */
#include "machining/turning/ui/CITAdvPropertySheet.h"

CITAdvPropertySheet::CITAdvPropertySheet(unsigned captionId, CMachContourZeza* operation,
                                         CToolData* tool, int commandId, CContour* blank,
                                         CContour* partSection, QWidget* parent, int firstPage)
    : AdvancedSettingsSheet(captionId, operation, tool, commandId, blank, partSection, parent,
                            firstPage)
{
    // The page is a member, built after the base, so it is added here.
    AddPages(m_page1);
}
