#pragma once
// Helical boring (a bore milled on a helix) and the other milling hole
// forms that have no operation class here: the helical bore pages and
// sheet, the helical bore dialog, the spotface and back spotface dialogs
// and the pocket mill islands dialog. They edit their own members; whoever
// opens one fills them before and reads them after OK.
#include <functional>
#include <string>

#include "machining/framework/ui/CMachiningLocationPage.h"
#include "machining/holes/ui/MillHolePages.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

class CTavDefaults;
class CTavDefaultsList;
class CToolData;
class CHelicalBoreSheet;

class CMillHelicalBorePage1 : public platform::PropertyPage {
public:
    static constexpr int kTemplateId = 457;
    CMillHelicalBorePage1();
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // The bitmap the picture shows (459 blind, 460 through).
    int GetPictureId() const { return m_nPicture; }

    int m_bFinishingCrc = 0;
    int m_bRoughingCrc = 0;
    double m_dExitDistance = 0.0;
    double m_dHelixAngle = 0.0;
    int m_nHoleType = 0;
    double m_dBottomAllowance = 0.0;
    int m_bRough = 0;
    int m_bFinish = 0;
    double m_dBoreDepth = 0.0;
    double m_dBoreDiameter = 0.0;
    std::string m_strName;
    double m_dWorkFaceZ = 0.0;
    double m_dSideAllowance = 0.0;
    int m_bCompleteCircle = 0;
    int m_bBlind = 1;
    double m_dToolDiameter = 0.0;
    double m_dReturnZ = 0.0;
    const CToolData* m_pTool = nullptr;

private:
    void SetHoleType(bool blind);
    void OnRough();
    void ReadChecks();
    int m_nPicture = 459;
};

class CMillHelicalBorePage2 : public platform::PropertyPage {
public:
    static constexpr int kTemplateId = 458;
    // The pictures of the two cutting directions, under their bitmap ids.
    static constexpr int kUpMillPictureId = 1201;
    static constexpr int kDownMillPictureId = 1200;
    CMillHelicalBorePage2();
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void RpmCalculator();

    double m_dFinishSpeed = 0.0;
    double m_dRoughSpeed = 0.0;
    double m_dFinishFeed = 0.0;
    double m_dRoughFeed = 0.0;
    int m_nDirection = -1;
    double m_dFurtherFeed1 = 0.0;
    double m_dFurtherFeed2 = 0.0;
    const CToolData* m_pTool = nullptr;
    int m_nInch = 0;
    // Page 1, whose process flags enable the rough and finish pairs.
    const CMillHelicalBorePage1* m_pPage1 = nullptr;
    std::function<int(platform::Dialog&)> runDialog;

private:
    void ReadControls();
};

class CHelicalBoreSheet : public platform::PropertySheet {
public:
    // Without pages.
    explicit CHelicalBoreSheet(const std::string& caption, QWidget* parent = nullptr);
    // The two pages, the advanced page and the machining locations, in this order.
    CHelicalBoreSheet(const std::string& caption, const CToolData* tool, int inch, CTavDefaults* defaults,
                      int firstPage, QWidget* parent = nullptr);
    // Help context of the page on top.
    unsigned HelpContext() const;

    CMillHelicalBorePage1 m_page1;
    CMillHelicalBorePage2 m_page2;
    CMillDrillAdvancePage m_advanced;
    CMachiningLocationPage m_locations;
    const CToolData* m_pTool = nullptr;
    CTavDefaults* m_pDefaults = nullptr;
    int m_nInch = 0;
    int m_nFirstPage = 0;
};

class CHelicalBoreOperationDlg : public platform::Dialog {
public:
    explicit CHelicalBoreOperationDlg(QWidget* parent = nullptr);
    // Command 6600: the values into the document's record of kind 97.
    void SaveAsDefault(CTavDefaultsList& defaults);
    std::function<int(platform::Dialog&)> runDialog;

    double m_dFinishSpeed = 0.0, m_dRoughSpeed = 0.0, m_dFinishFeed = 0.0, m_dRoughFeed = 0.0;
    double m_dHelixAngle = 0.0, m_dBottomAllowance = 0.0;
    int m_bFirstProcess = 0;
    double m_dSideAllowance = 0.0;
    int m_bSecondProcess = 0;
    double m_dBoreDepth = 0.0, m_dBoreDiameter = 0.0;
    std::string m_strName;
    double m_dWorkFaceZ = 0.0;
    int m_nDirection = -1;
    double m_dExitDistance = 0.0;
    int m_bRoughingCrc = 0, m_bFinishingCrc = 0;
    int m_nHoleType = -1;
    double m_dToolDiameter = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EnableByType();
    void ReadControls();
    void WriteControls();
};

// What the spotface forms share: the tool, the unit flag, the defaults
// record and the RPM calculator on the speed and feed edits.
class CSpotfaceFormDlg : public platform::Dialog {
public:
    CSpotfaceFormDlg(const std::string& caption, const CToolData* tool, int inch, CTavDefaults* defaults,
                     QWidget* parent);
    // The calculator and the 'Save as default' confirmation (DoModal unless a test sets it).
    std::function<int(platform::Dialog&)> runDialog;
    const CToolData* m_pTool = nullptr;
    CTavDefaults* m_pDefaults = nullptr;
    int m_nInch = 0;

protected:
    // Button 5552 takes the calculator's values into the two edits.
    void ConnectRpmCalculator(int speedId, int feedId, double& speed, double& feed);
    int Run(platform::Dialog& dialog) { return runDialog ? runDialog(dialog) : dialog.DoModal(); }
};

class CBackSpotfaceOperationDlg : public CSpotfaceFormDlg {
public:
    CBackSpotfaceOperationDlg(const CToolData* tool, int inch, CTavDefaults* defaults, QWidget* parent = nullptr);
    // The picture of the back spotface, under its bitmap id.
    static constexpr int kPictureId = 1049;
    void SaveAsDefault();

    double m_dCuttingSpeed = 0.0, m_dDwell = 0.0, m_dFeedRate = 0.0, m_dHoleDepth = 0.0, m_dLateralShift = 0.0;
    std::string m_strName;
    double m_dWorkFaceZ = 0.0;
    int m_nDwellUnit = 0;
    double m_dReturnZ = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CSpotfaceOperationDlg : public CSpotfaceFormDlg {
public:
    CSpotfaceOperationDlg(const CToolData* tool, int inch, CTavDefaults* defaults, QWidget* parent = nullptr);
    // The picture of the spotface, under its bitmap id.
    static constexpr int kPictureId = 1045;
    // Command 6389 does nothing on this form.
    void SaveAsDefault() {}

    double m_dCuttingSpeed = 0.0, m_dDepth = 0.0, m_dDiameter = 0.0, m_dFeedRate = 0.0;
    std::string m_strName;
    double m_dWorkFaceZ = 0.0;
    double m_dReturnZ = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CPocketMillDlg : public platform::Dialog {
public:
    explicit CPocketMillDlg(QWidget* parent = nullptr);
    int m_bSelectAutomatically = 0;
    int m_bSpecifyIslands = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
