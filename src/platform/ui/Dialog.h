#pragma once
// The dialog base of the program's windows. Controls are created and
// addressed by their numeric control ids, as the program's code knows them;
// layout is automatic (form rows, groups, horizontal rows), so a dialog only
// states its controls, labels and order. The accessors keep the meaning the
// program's code expects (GetDlgItemText, CheckRadioButton, GetCurSel ...).
//
// Input dialogs remember the focused edit control and paint it yellow; a
// failed check puts the focus back into the faulty field (GotoDlgCtrl).
// Tests drive a dialog without showing it: InitDialog(), fill controls by id,
// PressButton(IDOK), then look at IsEnded()/GetResult() and the messages the
// recording message service kept.
#include "platform/base/DeviceContext.h"

#include <QDialog>
#include <QPalette>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTreeWidget;

namespace platform {

class DataExchange;

// Id of statics that are never addressed.
constexpr int IDC_STATIC = -1;
// Button states of IsDlgButtonChecked / CheckDlgButton.
enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1 };
// Result of the list accessors when there is no selection or no such entry.
constexpr int LB_ERR = -1;
// Id of the conventional Help button: pressing it opens the dialog's help
// topic unless the dialog handles it itself.
constexpr int IDHELP = 9;
// Help contexts of dialogs are this base + the dialog's template id.
constexpr unsigned kDialogHelpBase = 0x20000;

class Dialog : public QDialog {
public:
    using Handler = std::function<void()>;
    // The role under which list entries and list view rows keep their item data.
    static constexpr int kItemDataRole = Qt::UserRole + 1;

    explicit Dialog(QWidget* parent = nullptr, const std::string& caption = std::string());
    ~Dialog() override;

    // --- building the controls, in the order they appear ---
    // A label creates a form row "label | control"; labelId gives the label its own id.
    QLineEdit* AddEdit(int id, const std::string& label = std::string(), int labelId = IDC_STATIC);
    QPlainTextEdit* AddMultiLineEdit(int id, const std::string& label = std::string(),
                                     int labelId = IDC_STATIC);
    QLabel* AddStatic(int id, const std::string& text);
    QCheckBox* AddCheckBox(int id, const std::string& text);
    // A radio button that starts a group ends the previous group (as the
    // group style does); buttons of one group exclude each other.
    QRadioButton* AddRadioButton(int id, const std::string& text, bool startsGroup = false);
    QPushButton* AddButton(int id, const std::string& text);
    QComboBox* AddComboBox(int id, const std::string& label = std::string(), bool editable = false,
                           bool sorted = false, int labelId = IDC_STATIC);
    QListWidget* AddListBox(int id, const std::string& label = std::string(), bool sorted = false,
                            int labelId = IDC_STATIC);
    // A report-style list with the given column headers, single selection, whole rows.
    QTreeWidget* AddListView(int id, const std::vector<std::string>& columns);
    QSpinBox* AddSpin(int id, const std::string& label, int minimum, int maximum,
                      int labelId = IDC_STATIC);
    QSlider* AddSlider(int id, const std::string& label, int minimum, int maximum,
                       int labelId = IDC_STATIC);
    QProgressBar* AddProgress(int id, const std::string& label = std::string(),
                              int labelId = IDC_STATIC);
    // Any other widget (custom controls, picture windows) under an id.
    QWidget* AddControl(int id, QWidget* control, const std::string& label = std::string(),
                        int labelId = IDC_STATIC);
    // A control that stands on another control (a picture that shows what
    // the field sets) instead of in the layout: the host places it and its
    // label, when there is one (a plain text on the host).
    QWidget* AddControlOn(QWidget* host, int id, QWidget* control, const std::string& label = std::string(),
                          int labelId = IDC_STATIC);
    // The label made for a control (null when it has none).
    QLabel* GetRowLabel(int id) const;
    // Controls added until EndGroup go into a titled group box.
    QGroupBox* BeginGroup(int id, const std::string& title);
    void EndGroup();
    // Controls added until EndRow stand side by side.
    void BeginRow();
    void EndRow();
    // Controls added until EndGrid fill a table of the given number of
    // columns, row by row: a control's label takes the cell before it, and a
    // static (a column heading, a unit, an empty text) a cell of its own, so
    // fields of one column stand one under the other.
    void BeginGrid(int columns);
    void EndGrid();
    // The OK (IDOK) and Cancel (IDCANCEL) buttons in a row at the bottom.
    void AddOkCancel(const std::string& okText = "OK", const std::string& cancelText = "Cancel");
    // A Help button beside OK and Cancel (or in a row of its own before
    // them): it opens the dialog's help topic (OnHelp).
    QPushButton* AddHelpButton(int id = IDHELP, const std::string& text = "&Help");
    // A button at the left end of the OK and Cancel row, as high as OK and
    // 1.2 times as wide as its text ("Save as default" of the sheets).
    QPushButton* AddButtonBesideOk(int id, const std::string& text);

    // --- controls by id ---
    QWidget* GetDlgItem(int id) const;
    template <class T>
    T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    bool HasDlgItem(int id) const { return GetDlgItem(id) != nullptr; }

    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    // Leading blanks, an optional sign, digits; translated is false when the
    // text holds no number or anything after it.
    int GetDlgItemInt(int id, bool* translated = nullptr, bool isSigned = true) const;
    void SetDlgItemInt(int id, int value, bool isSigned = true);

    int IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, int check);
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // Id of the checked radio button between the two ids, 0 when none.
    int GetCheckedRadioButton(int firstId, int lastId) const;

    void EnableDlgItem(int id, bool enable = true);
    bool IsDlgItemEnabled(int id) const;
    // Hides or shows a control together with its row label.
    void ShowDlgItem(int id, bool show = true);
    bool IsDlgItemVisible(int id) const;

    // Focus to a control; an edit control also gets the yellow highlight.
    void GotoDlgCtrl(int id);
    // Selects characters start..end of an edit control; (0, -1) selects all.
    void SetSel(int id, int start, int end);
    // Most characters an edit control takes (0: no limit).
    void SetLimitText(int id, int maximum);
    void SetReadOnly(int id, bool readOnly = true);
    // Id of the control that last got the focus through us, -1 none.
    int GetFocusedControl() const { return focusedId_; }
    // Id of the edit shown on yellow, -1 none.
    int GetHighlightedControl() const { return highlightedId_; }
    void SetHighlightFocusedEdit(bool on) { highlightEdits_ = on; }
    // Colours of a control's text and background (a label's background is
    // drawn opaque once set).
    void SetControlTextColor(int id, COLORREF color);
    void SetControlBackground(int id, COLORREF color);
    // The control's text in the window's text colours again.
    void ResetControlTextColor(int id);

    // --- combo boxes, list boxes and list views ---
    int AddString(int id, const std::string& text);
    int InsertString(int id, int index, const std::string& text);
    int DeleteString(int id, int index);
    void ResetContent(int id);
    int GetCount(int id) const;
    int GetCurSel(int id) const;
    int SetCurSel(int id, int index);
    std::string GetItemText(int id, int index, int column = 0) const;
    bool SetItemText(int id, int index, int column, const std::string& text);
    int FindStringExact(int id, const std::string& text) const;
    bool SetItemData(int id, int index, std::intptr_t data);
    std::intptr_t GetItemData(int id, int index) const;
    // List views: a row with the first column's text at index (appended when beyond the end).
    int InsertItem(int id, int index, const std::string& text);

    // --- sliders, spins, progress bars ---
    void SetPos(int id, int pos);
    int GetPos(int id) const;
    void SetRange(int id, int minimum, int maximum);

    // --- notifications by control id ---
    // Selection and click notifications come from the user's actions only;
    // an edit's change notification also follows SetDlgItemText, as the
    // program's handlers expect.
    void OnClicked(int id, Handler handler);      // button, check box, radio button
    void OnEditChange(int id, Handler handler);   // edit text changed (also when set by code)
    void OnSelChange(int id, Handler handler);    // combo, list box, list view selection
    void OnDoubleClick(int id, Handler handler);  // list entries
    void OnSetFocus(int id, Handler handler);
    void OnKillFocus(int id, Handler handler);

    // --- running the dialog ---
    // Shows the dialog until EndDialog; the result passed to it (IDCANCEL
    // when the window closed otherwise). Each showing starts as a fresh
    // window would: lists and combo boxes empty, members shown, OnInitDialog.
    int DoModal();
    // Starts the dialog without a modal loop (DoModal does it itself): shows
    // the members (UpdateData(false)), runs OnInitDialog, focuses the first
    // edit. Runs once per showing; for tests and modeless use.
    void InitDialog();
    bool IsInitialised() const { return initialised_; }
    // Ends the dialog; an OK is first put to the accept check, if any.
    void EndDialog(int result);
    // A check of the values an OK is about to accept, run after the
    // dialog's own checks by its caller (the operation's toolpath from
    // them, say). 0 lets OK end the dialog; otherwise the dialog stays open
    // with every value as typed and the control with the returned id
    // focused (none for -1). The check shows its own messages.
    void SetAcceptCheck(std::function<int()> check) { acceptCheck_ = std::move(check); }
    bool IsEnded() const { return ended_; }
    int GetResult() const { return endResult_; }
    // Clicks the button with this id as the user would; false when there is
    // no such enabled button.
    bool PressButton(int id);

    // --- help ---
    // The context F1 and the Help button open: kDialogHelpBase + the
    // dialog's template id, given by the dialog (0: the guide's contents).
    void SetHelpContext(unsigned context) { helpContext_ = context; }
    virtual unsigned HelpContext() const { return helpContext_; }
    // F1 and the Help button: the help topic of HelpContext().
    virtual void OnHelp();

    // Moves values between the controls and the members (DoDataExchange);
    // false when a control held a bad value (already reported).
    bool UpdateData(bool saveAndValidate = true);

    // Enter and Escape, the window's close box: they go through OnOK and OnCancel.
    void accept() override;
    void reject() override;

protected:
    virtual bool OnInitDialog();
    // Default: UpdateData(true), then EndDialog(IDOK).
    virtual void OnOK();
    // Default: EndDialog(IDCANCEL).
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange& dx);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Container;
    friend class DataExchange;

    QWidget* Place(int id, QWidget* control, const std::string& label, int labelId);
    void Register(int id, QWidget* control);
    void Dispatch(std::map<int, Handler>& handlers, int id);
    void ConnectNotifications(int id, QWidget* control);
    void Highlight(int id);
    void ClearHighlight();
    int IdOf(const QObject* control) const;
    std::vector<QRadioButton*> RadioGroupOf(int id) const;

    void ClearLists();
    void FocusFirstEdit();

    std::map<int, QWidget*> controls_;
    std::vector<int> creationOrder_;
    std::map<int, QLabel*> rowLabels_;
    std::vector<Container> containers_;
    QBoxLayout* rowLayout_ = nullptr;
    QBoxLayout* okCancelRow_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    int gridColumns_ = 0;
    int gridCell_ = 0;
    QButtonGroup* radioGroup_ = nullptr;
    std::map<int, QButtonGroup*> radioGroups_;  // radio id -> its group

    std::map<int, Handler> clicked_;
    std::map<int, Handler> editChange_;
    std::map<int, Handler> selChange_;
    std::map<int, Handler> doubleClick_;
    std::map<int, Handler> setFocus_;
    std::map<int, Handler> killFocus_;

    int focusedId_ = -1;
    int highlightedId_ = -1;
    QPalette paletteBeforeHighlight_;
    bool highlightEdits_ = true;
    bool initialised_ = false;
    bool ended_ = false;
    std::function<int()> acceptCheck_;
    int endResult_ = 0;
    unsigned helpContext_ = 0;
};

}  // namespace platform
