#pragma once
// The contour and along-part dialogs: a roughing and a finishing pass, each
// switched on by its check box and with its own cutting speed and feed (the
// feed also from a wanted surface finish), and a depth of cut. The two differ
// in their control ids, which they give as PassIds.
#include "machining/turning/ui/ContourFamilyDlg.h"

#include <string>

class TwoPassContourDlg : public ContourFamilyDlg {
public:
    double m_dFinishCuttingSpeed = 0.0;
    double m_dRoughCuttingSpeed = 0.0;
    double m_dDepthOfCut = 0.0;
    double m_dFinishFeedRate = 0.0;
    double m_dRoughFeedRate = 0.0;
    int m_nFinishingOn = 0;
    int m_nRoughingOn = 0;
    double m_dRoughSurfaceFinish = 0.0;
    double m_dFinishSurfaceFinish = 0.0;

protected:
    struct PassIds {
        int roughingCheck;
        int finishingCheck;
        int roughSpeed;
        int roughFeed;
        int roughSpeedUnit;
        int roughFeedUnit;
        int finishSpeed;
        int finishFeed;
        int finishSpeedUnit;
        int finishFeedUnit;
        // The nose radius compensation label and radios, used by finishing only.
        int compensation[4];
    };

    TwoPassContourDlg(const PassIds& ids, CMachContourZeza* operation, CToolData* tool,
                      int inchUnits, CTavDefaults* defaults, int commandId, CContour* blank,
                      CContour* partSection, int editing, QWidget* parent);

    // The "Process" row with the two switches.
    void AddProcessRow();
    // The roughing and finishing parameter groups.
    void AddPassGroups();
    // The switches' and surface finish buttons' handlers (after the controls exist).
    void ConnectPassControls();
    // Switch states, unit labels, blue group titles, and what a switched-off
    // pass leaves disabled.
    void InitPassControls();

    void ReadPassValues(const CMachContourZeza& op);
    void WritePassValues(CMachContourZeza& op) const;
    // The two speeds and feeds, each into its member only when accepted;
    // false at the first refused field (reported, focused).
    bool ReadSpeedsAndFeeds();
    // With roughing on, whether the blank carries the allowances; the check
    // runs on an operation of the dialog's kind. Reports when it does not.
    bool RawMaterialCarriesAllowances(CMachContourZeza& check);
    // The switched-on passes' names joined by ", ", in the order asked for.
    std::string ProcessText(bool finishingFirst) const;

private:
    void EnableRoughing();
    void EnableFinishing();

    PassIds ids_;
};
