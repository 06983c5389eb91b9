#include "commands/ui/CEntryBarWidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "commands/CEntryBar.h"
#include "platform/base/Help.h"
#include "platform/base/StringTable.h"

namespace detail_centrybarwidget {

QString Text(unsigned id) { return QString::fromStdString(platform::LoadString(id)); }

QPushButton* MakeButton(QWidget* parent, QHBoxLayout* row, int id, const QString& text, bool checkable)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setCheckable(checkable);
    b->setFocusPolicy(Qt::NoFocus);
    // As wide as the caption needs, not the style's usual least button
    // width: the bar with all its buttons fits a 1024-pixel screen.
    const int fitted = b->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + 18;
    if (fitted < b->sizeHint().width())
        b->setMaximumWidth(std::max(fitted, 36));
    row->addWidget(b);
    return b;
}

// The bar's colours: the prompt in blue, the field on yellow and the text
// of the current entry mode's button in dark blue.
const QColor kPromptBlue(0, 0, 255);
const QColor kFieldYellow(255, 255, 0);
const QColor kCurrentModeBlue(0, 0, 175);

void SetEnabledColour(QWidget& w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = w.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, role, colour);
    w.setPalette(palette);
}

// The prompt's least width: the bar, and with it the main window, fits a
// screen 1024 pixels wide.
constexpr int kPromptMinimumWidth = 100;

// The prompt gives way first when the window is narrow (a 1024-pixel
// screen): its end is shown as "..." and the whole text is its tool tip,
// so the entry field and the buttons stay on the screen.
class PromptLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        if (shown == text()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }
};

}  // namespace detail_centrybarwidget

CEntryBarWidget::CEntryBarWidget(CEntryBar& bar, CCoordinateEdit& edit, QWidget* parent)
    : QWidget(parent), bar_(&bar), edit_(&edit)
{
    using namespace detail_centrybarwidget;
    setObjectName("3004");
    setWindowTitle("Input");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    prompt_ = new PromptLabel(this);
    prompt_->setObjectName(QString::number(kPrompt));
    prompt_->setMinimumWidth(kPromptMinimumWidth);
    SetEnabledColour(*prompt_, QPalette::WindowText, kPromptBlue);
    // Its text colour whatever bar holds it: inside a tool bar the widgets
    // take the button's text colour.
    prompt_->setForegroundRole(QPalette::WindowText);
    row->addWidget(prompt_, 1);
    label_ = new QLabel(this);
    label_->setObjectName(QString::number(kFieldLabel));
    row->addWidget(label_);
    field_ = new QLineEdit(this);
    field_->setObjectName(QString::number(kField));
    field_->setMinimumWidth(160);
    field_->installEventFilter(this);
    SetEnabledColour(*field_, QPalette::Base, kFieldYellow);
    row->addWidget(field_);
    abs_ = MakeButton(this, row, CEntryBar::kAbsolute, QStringLiteral("&Abs"), true);
    rel_ = MakeButton(this, row, CEntryBar::kRelative, QStringLiteral("&Rel"), true);
    polar_ = MakeButton(this, row, CEntryBar::kPolar, QStringLiteral("Po&lar"), true);
    done_ = MakeButton(this, row, kDone, QStringLiteral("&Done"), false);
    cancel_ = MakeButton(this, row, kCancel, QStringLiteral("&Cancel"), false);
    help_ = MakeButton(this, row, kHelp, QStringLiteral("&Help"), false);
    // Fitted to its own caption: fitted to an empty one it showed "selec".
    endSelection_ = MakeButton(this, row, kEndSelection, Text(69901), false);
    connect(abs_, &QPushButton::clicked, this, [this] { PressMode(CEntryBar::kAbsolute); });
    connect(rel_, &QPushButton::clicked, this, [this] { PressMode(CEntryBar::kRelative); });
    connect(polar_, &QPushButton::clicked, this, [this] { PressMode(CEntryBar::kPolar); });
    connect(done_, &QPushButton::clicked, this, [this] { OnDone(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(endSelection_, &QPushButton::clicked, this, [this] { OnEndSelection(); });
    connect(help_, &QPushButton::clicked, this, [] { platform::ShowHelp(kHelpContext); });
    bar_->SetListener([this] { Refresh(); },
                      [this] {
                          bar_ = nullptr;
                          edit_ = nullptr;
                          setEnabled(false);
                      });
    Refresh();
}

CEntryBarWidget::~CEntryBarWidget()
{
    if (bar_ != nullptr)
        bar_->SetListener({});
}

QPushButton* CEntryBarWidget::Button(int id) const
{
    switch (id) {
    case CEntryBar::kAbsolute: return abs_;
    case CEntryBar::kRelative: return rel_;
    case CEntryBar::kPolar: return polar_;
    case kDone: return done_;
    case kCancel: return cancel_;
    case kHelp: return help_;
    case kEndSelection: return endSelection_;
    default: return nullptr;
    }
}

void CEntryBarWidget::Refresh()
{
    if (bar_ == nullptr)
        return;
    prompt_->setText(QString::fromStdString(bar_->PromptText()));
    prompt_->setToolTip(prompt_->text());
    const bool value = bar_->ValueMode();
    // Value entry: one number without mode buttons or label; one coordinate
    // keeps Abs and Rel and is labelled with its axis.
    const bool coordinate = value && bar_->CoordinateAxis() != 0;
    abs_->setVisible(!value || coordinate);
    rel_->setVisible(!value || coordinate);
    polar_->setVisible(!value);
    label_->setVisible(!value || coordinate);
    label_->setText(QString::fromStdString(bar_->FieldLabelText()));
    rel_->setEnabled(bar_->RelativeEnabled());
    polar_->setEnabled(bar_->PolarEnabled());
    abs_->setChecked(bar_->Mode() == CEntryBar::kAbsolute);
    rel_->setChecked(bar_->Mode() == CEntryBar::kRelative);
    polar_->setChecked(bar_->Mode() == CEntryBar::kPolar);
    for (QPushButton* mode : {abs_, rel_, polar_}) {
        const QColor text = mode->isChecked() ? detail_centrybarwidget::kCurrentModeBlue
                                              : palette().color(QPalette::Active, QPalette::ButtonText);
        detail_centrybarwidget::SetEnabledColour(*mode, QPalette::ButtonText, text);
    }
    endSelection_->setEnabled(actions_.selectionWaiting && actions_.selectionWaiting());
    const bool running = !actions_.commandRunning || actions_.commandRunning();
    field_->setEnabled(running);
    done_->setEnabled(running);
    const QString text = QString::fromStdString(edit_->GetText());
    if (field_->text() != text)
        field_->setText(text);
    // A new request of the command (its start, a step's prompt) is typed
    // here, wherever the keyboard was before: a pane that had it (the NC
    // program text, the operation tree) must not take the point typed.
    const bool waiting = running && actions_.inputWaiting && actions_.inputWaiting();
    if (waiting && (!inputWaiting_ || prompt_->text() != requestShown_))
        TakeKeyboard();
    inputWaiting_ = waiting;
    requestShown_ = prompt_->text();
}

void CEntryBarWidget::TakeKeyboard()
{
    // The window's focus widget, also while a dialog over it is active: the
    // window gives the keyboard back to it when the dialog closes.
    const QWidget* owner = window()->focusWidget();
    if (owner == field_ || (owner != nullptr && actions_.passesKeys && actions_.passesKeys(owner)))
        return;
    if (field_->isEnabled() && field_->isVisible())
        field_->setFocus(Qt::OtherFocusReason);
}

void CEntryBarWidget::PressMode(int mode)
{
    if (bar_ == nullptr)
        return;
    bar_->PressMode(mode);
    Refresh();
}

int CEntryBarWidget::TypeChar(unsigned ch)
{
    constexpr unsigned kEnter = 13;
    if (edit_ == nullptr)
        return 0;
    CCoordinateEdit::Target target = actions_.target ? actions_.target() : CCoordinateEdit::Target{};
    const int taken = ch == kEnter ? edit_->OnEnterKey(target) : edit_->OnChar(ch, target);
    Refresh();
    return taken;
}

void CEntryBarWidget::OnDone()
{
    if (edit_ == nullptr)
        return;
    CCoordinateEdit::Target target = actions_.target ? actions_.target() : CCoordinateEdit::Target{};
    edit_->OnDoneButton(target);
    Refresh();
}

void CEntryBarWidget::OnCancel()
{
    if (edit_ == nullptr)
        return;
    edit_->SetText(std::string());
    if (actions_.cancel)
        actions_.cancel();
    Refresh();
}

void CEntryBarWidget::OnEndSelection()
{
    if (edit_ == nullptr)
        return;
    CCoordinateEdit::Target target = actions_.target ? actions_.target() : CCoordinateEdit::Target{};
    if (target.endSelection)
        target.endSelection();
    Refresh();
}

bool CEntryBarWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: TypeChar(13); return true;
    case Qt::Key_Backspace: TypeChar(8); return true;
    case Qt::Key_Escape: OnCancel(); return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QWidget::eventFilter(watched, event);
    default: break;
    }
    const QString text = key->text();
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() < 127) {
        const unsigned ch = text.at(0).unicode();
        if (edit_ != nullptr && edit_->Accepts(ch))
            TypeChar(ch);
        else if (actions_.viewKey)
            actions_.viewKey(ch);
    }
    // Everything else (cursor keys, pasting) stays out of the field: its text
    // is the edit's.
    return true;
}
