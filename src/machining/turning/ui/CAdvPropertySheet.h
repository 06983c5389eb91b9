/*
 * The sheet owns its single page as a member and hands it to the base class through
 * PositioningPage, so shared sheet code can reach the page without knowing its type.
 */
#pragma once
// Advanced settings of a contour turning operation with an external tool.
#include "machining/turning/ui/AdvancedSettingsSheet.h"
#include "machining/turning/ui/CCTAdvPropertyPage1.h"

class CAdvPropertySheet : public AdvancedSettingsSheet {
public:
    CAdvPropertySheet(unsigned captionId, CMachContourZeza* operation, CToolData* tool, int commandId,
                      CContour* blank, CContour* partSection, QWidget* parent = nullptr,
                      int firstPage = 0);

    CCTAdvPropertyPage1 m_page1;

    ToolPositioningPage& PositioningPage() override { return m_page1; }
    unsigned HelpContext() const override;
};
