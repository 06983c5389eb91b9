#pragma once
// Advanced settings of a contour turning operation with an internal turning
// or back boring tool.
#include "machining/turning/ui/AdvancedSettingsSheet.h"
#include "machining/turning/ui/CItAdvPropertyPage1.h"

class CITAdvPropertySheet : public AdvancedSettingsSheet {
public:
    CITAdvPropertySheet(unsigned captionId, CMachContourZeza* operation, CToolData* tool,
                        int commandId, CContour* blank, CContour* partSection,
                        QWidget* parent = nullptr, int firstPage = 0);

    CItAdvPropertyPage1 m_page1;

    ToolPositioningPage& PositioningPage() override { return m_page1; }
};
