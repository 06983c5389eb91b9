#pragma once
// The 'Surface finish' dialog: the feed of a round-nosed turning tool from
// a wanted roughness Ra (through the roughness table of the document's unit
// system) and back from a typed feed to the nearest tabulated roughness.
#include <functional>
#include <vector>

#include "platform/ui/Dialog.h"
#include "tools/database/SurfaceFinishTables.h"

class CToolData;

class CSurfaceFinishDlg : public platform::Dialog {
public:
    CSurfaceFinishDlg(const CToolData* tool, int inchUnits, QWidget* parent = nullptr);
    // The roughness rows are read from the tool database; tests give their own.
    void SetRows(std::vector<RoughnessRow> rows) { rows_ = std::move(rows); }

    double m_dFeed = 0.0;
    double m_dRoughness = 0.0;
    int m_nPreset = -1;

    void UpdateFeedFromRoughness();
    void UpdateRoughnessFromFeed();
    void SelectPreset(int index);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const CToolData* tool_;
    int inchUnits_;
    std::vector<RoughnessRow> rows_;
};

// What the turning dialogs do with their surface finish buttons: read the
// feed field, open the dialog with it and the kept roughness, and on OK
// write the feed back ("%.4lf") and keep the roughness.
void RunSurfaceFinishButton(platform::Dialog& owner, int feedField, const CToolData* tool,
                            int inchUnits, double& roughness);
// Tests answer the dialog instead of a user (null: modal run).
void SetSurfaceFinishDialogRunner(std::function<int(CSurfaceFinishDlg&)> runner);
