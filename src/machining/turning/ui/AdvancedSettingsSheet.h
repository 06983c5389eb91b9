#pragma once
// What the external and internal advanced settings sheets share: the
// cutting motions and machining area pages, and the operation, tool,
// command and contours the pages read. The tool positioning page comes
// first and is the derived sheet's own.
#include "machining/turning/ui/CAdvPropertyPage2.h"
#include "machining/turning/ui/CAdvPropertyPage3.h"
#include "platform/ui/PropertySheet.h"

class CContour;
class CMachContourZeza;
class CToolData;
class ToolPositioningPage;

class AdvancedSettingsSheet : public platform::PropertySheet {
public:
    CAdvPropertyPage2 m_page2;
    CAdvPropertyPage3 m_page3;

    virtual ToolPositioningPage& PositioningPage() = 0;

    CMachContourZeza* GetOperation() const { return operation_; }
    CToolData* GetTool() const { return tool_; }
    int GetCommandId() const { return commandId_; }
    CContour* GetBlank() const { return blank_; }
    CContour* GetPartSection() const { return partSection_; }

    // Help context by command id; without one of its own, the active page's.
    unsigned HelpContext() const override { return platform::PropertySheet::HelpContext(); }

protected:
    AdvancedSettingsSheet(unsigned captionId, CMachContourZeza* operation, CToolData* tool,
                          int commandId, CContour* blank, CContour* partSection, QWidget* parent,
                          int firstPage);
    // Adds the positioning page, then the two shared ones.
    void AddPages(ToolPositioningPage& positioning);

private:
    CMachContourZeza* operation_;
    CToolData* tool_;
    int commandId_;
    CContour* blank_;
    CContour* partSection_;
};
