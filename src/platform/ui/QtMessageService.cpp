/*
 * Shows a modal message box and turns the pressed button into the answer code the caller expects.
 * The bits of the type choose the buttons, icon and default; one list of buttons serves to build
 * the box, to find its default and to translate the click. Show brings the call to the
 * user-interface thread, and ShowOnGuiThread loops until something other than Help ends the box.
 */
#include "platform/ui/QtMessageService.h"

#include "platform/base/Help.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QStyle>
#include <QString>
#include <QThread>
#include <QTimer>

#include <utility>
#include <vector>

namespace platform {
namespace detail_qtmessageservice {

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

// The order matters: the default button flags count along this list, and CloseAnswer can fall back
// to its last entry. A type not listed gets a lone OK.
std::vector<ButtonAnswer> ButtonsOf(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The answer when the box is closed without a button (Esc, window close):
// Cancel where there is one, else the only or the "No" button.
int CloseAnswer(const std::vector<ButtonAnswer>& buttons)
{
    for (const ButtonAnswer& b : buttons) {
        if (b.answer == IDCANCEL)
            return IDCANCEL;
    }
    // Yes/No has no Cancel, so its last entry gives IDNO; a lone OK gives IDOK.
    return buttons.size() == 1 ? buttons.front().answer : buttons.back().answer;
}

}  // namespace detail_qtmessageservice

QtMessageService::QtMessageService(std::string defaultCaption)
    : defaultCaption_(std::move(defaultCaption))
{
}

int QtMessageService::Show(const std::string& text, const std::string& caption, unsigned type,
                           unsigned helpId)
{
    // Boxes need widgets: without a QApplication nobody could answer.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr)
        return IDCANCEL;
    // A blocking queued call to the thread's own queue would deadlock, so this case goes direct.
    if (QThread::currentThread() == app->thread())
        return ShowOnGuiThread(text, caption, type, helpId);
    int answer = IDCANCEL;
    // The lambda may use the caller's locals by reference because this thread waits until it has
    // run. The answer stays IDCANCEL if the call cannot be made.
    QMetaObject::invokeMethod(
        app, [&] { answer = ShowOnGuiThread(text, caption, type, helpId); }, Qt::BlockingQueuedConnection);
    return answer;
}

int QtMessageService::ShowOnGuiThread(const std::string& text, const std::string& caption,
                                      unsigned type, unsigned helpId)
{
    using namespace detail_qtmessageservice;
    const std::vector<ButtonAnswer> buttons = ButtonsOf(type);
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(caption.empty() ? defaultCaption_ : caption));
    box.setText(QString::fromStdString(text));
    box.setIcon(IconOf(type));
    // A box asked for without an icon shows the program's own.
    if (IconOf(type) == QMessageBox::NoIcon && !QApplication::windowIcon().isNull()) {
        const int extent = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        box.setIconPixmap(QApplication::windowIcon().pixmap(extent, extent));
    }
    for (const ButtonAnswer& b : buttons)
        box.addButton(b.button);
    // The third-button flag is tested first. A default beyond the list falls back to the first
    // button: MB_DEFBUTTON2 on a box with only OK gives index 1 in a list of 1, so 0 is used.
    std::size_t defaultIndex = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    box.setDefaultButton(buttons[defaultIndex].button);
    // Help goes into the box but not into the list, so it cannot become the default or an answer.
    if (type & MB_HELP)
        box.addButton(QMessageBox::Help);
    for (;;) {
        box.exec();
        const auto pressed = box.standardButton(box.clickedButton());
        if (pressed == QMessageBox::Help) {
            // The box comes back for its answer; the topic opens once it is
            // up again, so that the help window is usable beside it.
            QTimer::singleShot(0, &box, [helpId] { ShowHelp(helpId); });
            continue;
        }
        // A box closed without a click matches nothing here and is answered by CloseAnswer.
        for (const ButtonAnswer& b : buttons) {
            if (b.button == pressed)
                return b.answer;
        }
        return CloseAnswer(buttons);
    }
}

}  // namespace platform
