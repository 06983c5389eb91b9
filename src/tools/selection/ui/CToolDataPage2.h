#pragma once
// The "Tool parameters" page of the tool selection sheet: spindle direction
// with its clip, coolant, tool change position and the "At end of tool"
// switches.
#include <string>

#include "platform/ui/PropertyPage.h"

class CToolDataSheet;

class CToolDataPage2 : public platform::PropertyPage {
public:
    explicit CToolDataPage2(CToolDataSheet& sheet);

    bool OnKillActive() override;
    bool OnSetActive() override;
    bool OnApply() override;
    // The clip file the page shows (program folder + clip name), "" none.
    const std::string& GetClipFile() const { return m_strClip; }
    void ShowSpindleClip();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void Build();

    CToolDataSheet& m_sheet;
    std::string m_strClip;
};

// The clip of a tool dialog for a hand: the file opened, "" when none.
std::string PlaySpindleDirectionAnimation(platform::Dialog& dialog, int controlId, int hand);
