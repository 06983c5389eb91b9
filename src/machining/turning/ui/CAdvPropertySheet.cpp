/*
 * The advanced settings sheet for contour turning and facing builds on the shared sheet class,
 * which receives the operation, tool and contours, while this class supplies one page and picks
 * the help page by command.
 */
#include "machining/turning/ui/CAdvPropertySheet.h"
#include "machining/framework/kinds/OperationKind.h"

CAdvPropertySheet::CAdvPropertySheet(unsigned captionId, CMachContourZeza* operation, CToolData* tool,
                                     int commandId, CContour* blank, CContour* partSection,
                                     QWidget* parent, int firstPage)
    : AdvancedSettingsSheet(captionId, operation, tool, commandId, blank, partSection, parent,
                            firstPage)
{
    // The page is a member, so it does not exist until the base constructor has finished; that is
    // why it is added here.
    AddPages(m_page1);
}

unsigned CAdvPropertySheet::HelpContext() const
{
    switch (GetCommandId()) {
    case opkind::kContourTurn:
    case opkind::kContourFace: return 134171;
    case opkind::kContourFaceAlongPart:
    case opkind::kContourTurnAlongPart: return 134336;
    case opkind::kFinishTurn:
    case opkind::kFinishFace: return 134345;
    default: return 0;
    }
}
