#pragma once
// The machining-centre forms of the hole operations: the milling main
// pages (one per operation kind), the milling advanced pages and the
// single-window forms that edit the same values. The work surface is a Z
// plane and the hole is given by its depth below it; there is no tool axis,
// no safe approach and no blank check. The pages and forms never touch an
// operation: whoever opens them copies the values in and back after OK.
#include <functional>
#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertyPage.h"

class CTavDefaults;
class CToolData;
class CMillDrillAdvancePage;

enum class MillHoleKind {
    Drill, PeckDrill, DeepDrill, Bore, CounterBore, CounterSink, CenterDrill, FinishBore, Ream, Tap
};

// The values of one hole operation as the milling forms hold them.
struct MillHoleValues {
    std::string name;
    double cuttingSpeed = 0.0;
    double feedRate = 0.0;
    // The chamfer diameter on the countersinking and centre drilling forms.
    double holeDepth = 0.0;
    double toolTipDepth = 0.0;
    double workFaceZ = 0.0;
    // -999999.999 = not set.
    double returnZ = 0.0;
    double peckDepth = 0.0;
    double peckReduction = 0.0;
    double retractAfterPeck = 0.0;
    double dwell = 0.0;
    int dwellUnit = 0;
    double dwellAtStart = 0.0;
    int dwellAtStartUnit = 0;
    double lateralShift = 0.0;
    double retractFeedRate = 0.0;
};

// A number typed into a hole form: an arithmetic text (one of "+-/*()")
// evaluated, else read as a decimal number (no number gives 0). An empty
// text, or an expression that fails, leaves value as it is.
void ReadTypedNumber(const std::string& text, double& value);

// The edit ids of one kind's template (0 where the template has none).
struct MillHoleLayout {
    int templateId, name, cuttingSpeed, feedRate, holeDepth, toolTipDepth, workFaceZ, returnZ,
        peckDepth, peckReduction, retractAfterPeck, dwell, dwellAtStart, lateralShift,
        retractFeedRate, dwellSeconds, dwellRotations, startSeconds, startRotations, speedUnit,
        feedUnit;
};
const MillHoleLayout& MillHoleLayoutOf(MillHoleKind kind);
// The picture of a kind's hole; the template holds it under its bitmap id.
int MillHolePictureOf(MillHoleKind kind);

// What the milling forms share: the controls of a kind's template, the
// values shown and read, the live tool tip depth, the RPM calculator and
// Save as default. runDialog runs the calculator and the 'Save as default'
// confirmation (DoModal unless a test sets it).
class MillHoleForm {
public:
    MillHoleForm(platform::Dialog& dialog, MillHoleKind kind, bool singleForm);
    MillHoleKind Kind() const { return m_kind; }
    const MillHoleLayout& Layout() const { return m_layout; }

    MillHoleValues values;
    const CToolData* tool = nullptr;
    CTavDefaults* defaults = nullptr;
    int inch = 0;
    // The sheet's advanced page (no-cycle and rigid tapping flags), if any.
    const CMillDrillAdvancePage* advanced = nullptr;
    // The command that started the sheet (countersinking or centre drilling).
    int commandId = 0;
    std::function<int(platform::Dialog&)> runDialog;

    void WriteUnitLabels();
    void Fill();
    // The checks of the page (on leaving) or of the form (on OK).
    bool Check();
    void RpmCalculator();
    void SaveAsDefault();

private:
    void Build();
    void OnDepthChanged();
    void OnChamferChanged();
    bool ReadNumberText(int id, double& value, bool refuseLowerCase, bool refuseInvalid,
                        const std::string& message);
    bool CheckChamferAgainstTool();
    int Run(platform::Dialog& dialog);

    platform::Dialog& m_dialog;
    MillHoleKind m_kind;
    MillHoleLayout m_layout;
    bool m_bSingleForm;
};

// ---- the milling main pages -------------------------------------------------------------
class CMillHolePage : public platform::PropertyPage {
public:
    CMillHolePage(MillHoleKind kind, const std::string& caption);
    MillHoleForm& Form() { return m_form; }
    MillHoleValues& Values() { return m_form.values; }
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    MillHoleForm m_form;
};

#define TAVO_MILL_HOLE_PAGE(Class, Kind, Caption)                        \
    class Class : public CMillHolePage {                                 \
    public:                                                              \
        Class() : CMillHolePage(MillHoleKind::Kind, Caption) {}          \
    };
TAVO_MILL_HOLE_PAGE(CMillDrillPage1, Drill, "Drill")
TAVO_MILL_HOLE_PAGE(CMillPeckDrillPage1, PeckDrill, "Peck drill")
TAVO_MILL_HOLE_PAGE(CMillDeepDrillPage1, DeepDrill, "Deep drill")
TAVO_MILL_HOLE_PAGE(CMillBorePage1, Bore, "Bore")
TAVO_MILL_HOLE_PAGE(CMillCounterBorePage1, CounterBore, "Counter bore")
TAVO_MILL_HOLE_PAGE(CMillCounterSinkPage1, CounterSink, "Countersink")
TAVO_MILL_HOLE_PAGE(CMillCenterDrillPage1, CenterDrill, "CenterDrill")
TAVO_MILL_HOLE_PAGE(CMillFinishBorePage1, FinishBore, "Finish bore")
TAVO_MILL_HOLE_PAGE(CMillReamPage1, Ream, "Ream ")
TAVO_MILL_HOLE_PAGE(CMillTapPage1, Tap, "Tap")
#undef TAVO_MILL_HOLE_PAGE

// ---- the single-window forms --------------------------------------------------------------
class CHoleOperationDlg : public platform::Dialog {
public:
    CHoleOperationDlg(MillHoleKind kind, const std::string& caption, const CToolData* tool,
                      int inch, CTavDefaults* defaults, QWidget* parent = nullptr);
    MillHoleForm& Form() { return m_form; }
    MillHoleValues& Values() { return m_form.values; }
    // Command 6389, which only acts when sent to the form.
    void SaveAsDefault() { m_form.SaveAsDefault(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    MillHoleForm m_form;
};

#define TAVO_HOLE_OPERATION_DLG(Class, Kind, Caption)                                        \
    class Class : public CHoleOperationDlg {                                                 \
    public:                                                                                  \
        Class(const CToolData* tool, int inch, CTavDefaults* defaults,                       \
              QWidget* parent = nullptr)                                                     \
            : CHoleOperationDlg(MillHoleKind::Kind, Caption, tool, inch, defaults, parent) {} \
        explicit Class(QWidget* parent = nullptr) : Class(nullptr, 0, nullptr, parent) {}   \
    };
TAVO_HOLE_OPERATION_DLG(CDrillOperationDlg, Drill, "Drill")
TAVO_HOLE_OPERATION_DLG(CPeckDrillOperationDlg, PeckDrill, "Peck drill")
TAVO_HOLE_OPERATION_DLG(CDeepDrillOperationDlg, DeepDrill, "Deep drill")
TAVO_HOLE_OPERATION_DLG(CBoreOperationDlg, Bore, "Bore")
TAVO_HOLE_OPERATION_DLG(CCounterBoreOperationDlg, CounterBore, "Counter bore")
TAVO_HOLE_OPERATION_DLG(CCounterSinkOperationDlg, CounterSink, "Countersink")
TAVO_HOLE_OPERATION_DLG(CFinishBoreOperationDlg, FinishBore, "Finish bore")
TAVO_HOLE_OPERATION_DLG(CReamOperationDlg, Ream, "Ream ")
TAVO_HOLE_OPERATION_DLG(CTapOperationDlg, Tap, "Tap")
#undef TAVO_HOLE_OPERATION_DLG

// ---- the milling advanced pages ----------------------------------------------------------
class CMillDrillAdvancePage : public platform::PropertyPage {
public:
    static constexpr int kTemplateId = 3055;
    CMillDrillAdvancePage();
    bool OnInitDialog() override;
    bool OnKillActive() override;

    int m_nCoordinateMode = 0;
    int m_bNoCycle = 0;
    int m_bRigidTapping = 0;
    int m_bOptimizeMotion = 0;
    // Carried for the opener; neither shown nor returned.
    int m_nViewValue = 0;
};

class CMillAdvancePage : public platform::PropertyPage {
public:
    static constexpr int kTemplateId = 3040;
    CMillAdvancePage();
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;

    int m_nCoordinateMode = 0;
    int m_bMoveToReturnZ = 0;
    int m_nLiftOffMotion = 0;
    double m_dFeedFactor = 0.0;
    int m_nReEntryMotion = 1;
    double m_dReEntrySafeDistance = 0.0;
    int m_bStartFromPreviousZ = 0;
    int m_bLeaveAtFinalZ = 0;
    int m_bMoveToSafeZ = 0;
    // Set before the window exists.
    int m_bReturnZLocked = 0;
    int m_nOperationKind = 0;
    int m_bSafeZFree = 1;

private:
    void ApplyReturnZRule(bool on);
    void ApplyMotionRule();
    bool CheckValues();
    void ReadControls();
};
