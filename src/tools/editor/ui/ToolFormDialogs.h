#pragma once
// The tool dialogs of the turning, grooving, threading and form tools, the
// milling tools, the centre drill and the back bore tool, on the frame of
// CToolFormDlg. Dialogs that only show their fields and check them are the
// frame itself on their class; the others add what their tool needs.
#include "tools/editor/ui/CToolFormDlg.h"

#include <memory>

// Insert shape, holder (or bar) style and the cutting edge length that
// follows the inscribed circle: what the external turn, bore tool and back
// bore tool dialogs share.
class CInsertToolDlg : public CToolFormDlg {
public:
    int m_nUnitInch = 0;
    // Inscribed circle in use (the back bore tool's switch; the others
    // follow the unit flag and the mode).
    int m_bInscribedCircleInUse = 0;

protected:
    CInsertToolDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent);
    void OnInsertShape(int shape);
    // The cutting edge length from the inscribed circle diameter.
    void RecomputeCuttingEdge();
    // Whether the inscribed circle is entered (else disabled and 0).
    virtual bool InscribedCircleUsed() const = 0;
    void UseInscribedCircle(bool use);
    void EnableShapesForStyle(bool correct);
    void OnStylePicker();
    const char* StyleColumn() const;
    const char* EdgeColumn() const;
};

class CExtZezaDlg : public CInsertToolDlg {
public:
    explicit CExtZezaDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);
    // The rotation angle (0, 90, -90) the opener sets and reads back.
    double m_dRotationAngle = 0.0;
    int m_nStyleIndex = -1;
    // The operation command the tool selection sheet opened the dialog for.
    int m_nCommandId = 0;
    int m_nPositionBitmap = 0;

protected:
    void InitClass() override;
    void AfterOK() override;
    bool InscribedCircleUsed() const override;
    void UpdatePosition();
    void ShowPosition(int bitmapId);
};

class CBoreToolDlg : public CInsertToolDlg {
public:
    explicit CBoreToolDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);
    int m_nStyleIndex = -1;

protected:
    void InitClass() override;
    bool InscribedCircleUsed() const override;
};

class CBackBoreToolDlg : public CInsertToolDlg {
public:
    explicit CBackBoreToolDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);

protected:
    void InitClass() override;
    bool InscribedCircleUsed() const override;
};

// External and internal threading tools: the minimum depth of cut is fixed
// at 0.01 from the library editor.
class CThreadToolDlg : public CToolFormDlg {
public:
    CThreadToolDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);

protected:
    void InitClass() override;
    bool Validate(tooldb::ToolDbRecord& values) override;
};

class CExtThreadDlg : public CThreadToolDlg {
public:
    explicit CExtThreadDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr)
        : CThreadToolDlg(26, values, parent)
    {
    }
};

class CIntThreadDlg : public CThreadToolDlg {
public:
    explicit CIntThreadDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr)
        : CThreadToolDlg(27, values, parent)
    {
    }
};

class CFormDlg : public CToolFormDlg {
public:
    explicit CFormDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);
    std::string m_strCaption;
    // Where the shape files are looked for (default: the program folder).
    std::string m_strShapeFolder;
    // Enables the fields of a base class as its list entry does.
    void EnableForClass(int toolClass);

protected:
    void InitClass() override;
    bool Validate(tooldb::ToolDbRecord& values) override;
    void AfterOK() override;
};

class CCenterDrillDlg : public CToolFormDlg {
public:
    explicit CCenterDrillDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);
    // The secondary chamfer angle kept while form A is shown.
    double m_dRememberedSecondary = 0.0;
    void OnFormA();
    void OnFormB();

protected:
    void InitClass() override;
    bool Validate(tooldb::ToolDbRecord& values) override;
};

class CThreadMillDlg : public CToolFormDlg {
public:
    explicit CThreadMillDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);

protected:
    void InitClass() override;
    void ApplyTeeth(int teeth);
};

// The face grooving tool: the groove diameter range's two fields stand
// in a group of their own.
class CFaceGrooveDlg : public CToolFormDlg {
public:
    explicit CFaceGrooveDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);
};

// The dialogs that are the frame on their class.
#define TAVO_TOOL_FORM_DIALOG(Name, code)                                                        \
    class Name : public CToolFormDlg {                                                           \
    public:                                                                                      \
        explicit Name(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr)             \
            : CToolFormDlg(code, values, parent)                                                 \
        {                                                                                        \
        }                                                                                        \
    };
TAVO_TOOL_FORM_DIALOG(CExtGrooveDlg, 24)
TAVO_TOOL_FORM_DIALOG(CIntGrooveDlg, 25)
TAVO_TOOL_FORM_DIALOG(CHoleMillDlg, 5)
TAVO_TOOL_FORM_DIALOG(CTrepanningCutterDlg, 6)
TAVO_TOOL_FORM_DIALOG(CFaceMillDlg, 11)
TAVO_TOOL_FORM_DIALOG(CSideAndFaceMillDlg, 12)
TAVO_TOOL_FORM_DIALOG(CEndMillDlg, 13)
TAVO_TOOL_FORM_DIALOG(CBallNoseEndMillDlg, 14)
TAVO_TOOL_FORM_DIALOG(CRoundedEndMillDlg, 15)
TAVO_TOOL_FORM_DIALOG(CTSlotMillDlg, 16)
TAVO_TOOL_FORM_DIALOG(CChamferMillDlg, 18)
TAVO_TOOL_FORM_DIALOG(CDovetailMillDlg, 19)
#undef TAVO_TOOL_FORM_DIALOG

// The dialog of a class with a form (see tooleditor::FindToolForm); null
// for others.
std::unique_ptr<CToolFormDlg> CreateToolFormDlg(int toolClass, const tooldb::ToolDbRecord& values,
                                                QWidget* parent = nullptr);

// What an opener hands the dialog besides the values.
struct ToolFormOpener {
    int viewOnly = 0;
    int mode = 1;      // 1 library editor, 2 tool selection sheet
    int unitInch = 0;  // the library keeps inches
    int commandId = 0;
    std::string caption;  // the form tool's title
    std::string identification;  // the tool's name, shown by classes 20 to 27
};
void ApplyToolFormOpener(CToolFormDlg& dlg, const ToolFormOpener& opener);
