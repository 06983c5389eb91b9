#pragma once
// The coordinate entry bar (template 3004 "Input"): the prompt (5455), the
// field label (5458), the edit (5454), the entry-mode buttons Abs (5459),
// Rel (5460) and Polar (5461), Done (1), Cancel (2) and End selection. It
// shows the state of a CEntryBar. Its field takes what belongs to a typed
// point (the CCoordinateEdit filter's characters, Enter, Backspace; Esc is
// its Cancel) and hands every other key to the view as if typed over it:
// the view's letters (W, C, F, the space bar) reach the view wherever the
// keyboard is, and typing here and typing over the view fill the same field.
#include <functional>

#include <QWidget>

#include "commands/CCoordinateEdit.h"

class CEntryBar;
class QLabel;
class QLineEdit;
class QPushButton;

class CEntryBarWidget : public QWidget {
public:
    enum : int { kPrompt = 5455, kFieldLabel = 5458, kField = 5454, kDone = 1, kCancel = 2,
                 kHelp = 3, kEndSelection = 20304 };
    // The bar's help: its template's context.
    static constexpr unsigned kHelpContext = 0x20000 + 3004;

    struct Actions {
        // What Enter needs of the view (dispatch, command, step, z, the
        // end of a selection and Done).
        std::function<CCoordinateEdit::Target()> target;
        // Cancel: the view's Cancel command.
        std::function<void()> cancel;
        // True while the running command waits with a selection to end.
        std::function<bool()> selectionWaiting;
        // True while a command runs: the field takes input only then.
        std::function<bool()> commandRunning;
        // True while the running command waits for a point or a value that
        // the user may type: each new request takes the keyboard to the bar.
        std::function<bool()> inputWaiting;
        // True for a widget that hands the keys typed to it on to the bar
        // (the view): the keyboard may stay there.
        std::function<bool(const QWidget*)> passesKeys;
        // A key typed into the field that belongs to no typed point: the
        // view's, as if typed over the view.
        std::function<void(unsigned)> viewKey;
    };

    CEntryBarWidget(CEntryBar& bar, CCoordinateEdit& edit, QWidget* parent = nullptr);
    ~CEntryBarWidget() override;

    void SetActions(Actions actions) { actions_ = std::move(actions); }
    // Shows the bar's state and the edit's text.
    void Refresh();
    // A character for the edit, as if typed into the field.
    int TypeChar(unsigned ch);

    QLineEdit* Field() const { return field_; }
    QLabel* Prompt() const { return prompt_; }
    QLabel* FieldLabel() const { return label_; }
    QPushButton* Button(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PressMode(int mode);
    void OnDone();
    void OnCancel();
    void OnEndSelection();
    // Typing goes to the field unless the widget with the keyboard passes
    // it on to the bar anyway.
    void TakeKeyboard();

    // Null once the bar (and with it the edit) has gone before the widget.
    CEntryBar* bar_;
    CCoordinateEdit* edit_;
    Actions actions_;
    QLabel* prompt_ = nullptr;
    QLabel* label_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPushButton* abs_ = nullptr;
    QPushButton* rel_ = nullptr;
    QPushButton* polar_ = nullptr;
    QPushButton* done_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* endSelection_ = nullptr;
    // The request the keyboard was last taken for.
    bool inputWaiting_ = false;
    QString requestShown_;
};
