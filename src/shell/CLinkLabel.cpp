/*
 * Turns a label into a link that opens its target on a left click and shows its state by colour.
 * The setters and mouse events change a state field and call ApplyStyle, which works out the whole
 * look again, or FitToText, which shrinks or grows the label to its text. A click runs through
 * OpenTarget, whose numeric result decides between marking the link visited and showing an error.
 * PreSubclassWindow does the first set-up and needs the text or the target to be set before it.
 */
#include "shell/CLinkLabel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>

#include <cstdio>

#include "platform/base/MessageService.h"

namespace detail_clinklabel {

// Results above 32 mean success, as with the Windows ShellExecute call; OnClicked tests for that.
constexpr int kSuccess = 33;
constexpr int kNoAssociation = 31;

// Colours are packed with red in the lowest byte: red 0, green 120, blue 215 give 0xD77800.
// ToQColor unpacks the same order.
unsigned SystemHighlight()
{
    const QColor c = QApplication::palette().color(QPalette::Highlight);
    return unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16);
}

QColor ToQColor(unsigned colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// A file that exists opens as a file, anything else as an address.
bool OpenWithDesktop(const std::string& target)
{
    const QString text = QString::fromStdString(target);
    // fromUserInput also accepts an address typed without its scheme.
    const QUrl url = QFileInfo::exists(text) ? QUrl::fromLocalFile(text) : QUrl::fromUserInput(text);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace detail_clinklabel

CLinkLabel::CLinkLabel(QWidget* parent) : QLabel(parent)
{
    m_crHover = detail_clinklabel::SystemHighlight();
}

void CLinkLabel::PreSubclassWindow()
{
    // Text and target stand in for each other: whichever is empty takes the other's value, so a
    // label with only a text opens that text.
    if (m_strTarget.empty())
        m_strTarget = text().toStdString();
    if (text().isEmpty())
        setText(QString::fromStdString(m_strTarget));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString::fromStdString(m_strTarget));
    // The font has to be set before FitToText measures the text with it.
    ApplyStyle();
    FitToText();
}

void CLinkLabel::ApplyStyle()
{
    QFont f = font();
    f.setUnderline(m_bUnderline);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, detail_clinklabel::ToQColor(CurrentTextColor()));
    setPalette(p);
    update();
}

unsigned CLinkLabel::CurrentTextColor() const
{
    // Hovering wins over visited, and visited over the plain link colour.
    return m_bOver ? m_crHover : m_bVisited ? m_crVisited : m_crLink;
}

void CLinkLabel::SetTarget(const std::string& target)
{
    // Only the target and the tool tip change; the text shown stays, and the size is fitted to
    // that text.
    m_strTarget = target;
    FitToText();
    setToolTip(QString::fromStdString(m_strTarget));
}

void CLinkLabel::SetLinkColors(long link, long visited, long hover)
{
    m_crLink = static_cast<unsigned>(link);
    m_crVisited = static_cast<unsigned>(visited);
    // A hover colour of -1 takes the system's highlight colour as it is at this call.
    m_crHover = hover == -1 ? detail_clinklabel::SystemHighlight() : static_cast<unsigned>(hover);
    ApplyStyle();
}

void CLinkLabel::MarkVisited(bool visited)
{
    m_bVisited = visited;
    ApplyStyle();
}

void CLinkLabel::SetUnderlined(bool underlined)
{
    m_bUnderline = underlined;
    ApplyStyle();
}

void CLinkLabel::SetFitToText(bool fit)
{
    m_bFitToText = fit;
    FitToText();
}

// Keeps the edge or centre that the alignment names in place, so the text does not move on screen.
// A second call with the same text changes nothing.
void CLinkLabel::FitToText()
{
    if (!m_bFitToText)
        return;
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    QRect r = geometry();
    const Qt::Alignment a = alignment();
    if (a & Qt::AlignVCenter) {
        const int spare = r.height() - text.height();
        // setTop moves the top edge but leaves the bottom, so the height has to be set after it.
        // If the text is higher than the label, spare is negative and the label grows both ways.
        r.setTop(r.top() + spare / 2);
        r.setHeight(text.height());
    } else {
        r.setHeight(text.height());
    }
    if (a & Qt::AlignHCenter) {
        const int spare = r.width() - text.width();
        // A label 200 wide with a text of 80 has 120 to spare: its left edge moves in by 60 and
        // the width becomes 80.
        r.setLeft(r.left() + spare / 2);
        r.setWidth(text.width());
    } else if (a & Qt::AlignRight) {
        // QRect's right() is left + width - 1, hence the + 1. From left 0 and width 200, right()
        // is 199 and the new left is 120, which leaves a width of 80.
        r.setLeft(r.right() + 1 - text.width());
    } else {
        r.setWidth(text.width());
    }
    setGeometry(r);
}

int CLinkLabel::OpenTarget(const std::string& target)
{
    // An opener set in m_opener replaces the desktop's. Either one only tells success from
    // failure, so the result is 33 or 31.
    const bool opened = m_opener ? m_opener(target) : detail_clinklabel::OpenWithDesktop(target);
    return opened ? detail_clinklabel::kSuccess : detail_clinklabel::kNoAssociation;
}

// Covers more error codes than OpenTarget returns. A code without a text of its own, such as 7,
// gives "Unknown Error (7) occurred."
std::string CLinkLabel::OpenErrorText(int code)
{
    const char* text = nullptr;
    switch (code) {
    case 0: text = "The operating system is out\nof memory or resources."; break;
    case 2: text = "The specified file was not found."; break;
    case 3: text = "The specified path was not found."; break;
    case 5: text = "The operating system denied\naccess to the specified file."; break;
    case 8: text = "There was not enough memory to complete the operation."; break;
    case 11: text = "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."; break;
    case 26: text = "A sharing violation occurred. "; break;
    case 27: text = "The filename association is\nincomplete or invalid."; break;
    case 28: text = "The DDE transaction could not\nbe completed because the request timed out."; break;
    case 29: text = "The DDE transaction failed."; break;
    case 30:
        text = "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
        break;
    case 31: text = "There is no application associated\nwith the given filename extension."; break;
    case 32: text = "The specified dynamic-link library was not found."; break;
    default: break;
    }
    std::string body;
    if (text != nullptr) {
        body = text;
    } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "Unknown Error (%d) occurred.", code);
        body = buffer;
    }
    return "Unable to open hyperlink:\n\n" + body;
}

void CLinkLabel::ShowOpenError(int code)
{
    platform::DoMessageBox(OpenErrorText(code), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CLinkLabel::OnClicked()
{
    const int result = OpenTarget(m_strTarget);
    // A failed attempt leaves the visited state as it was.
    if (result > 32) {
        MarkVisited(true);
        return;
    }
    QApplication::beep();
    ShowOpenError(result);
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must happen over the label: dragging off it before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClicked();
    QLabel::mouseReleaseEvent(event);
}

void CLinkLabel::enterEvent(QEnterEvent* event)
{
    m_bOver = true;
    ApplyStyle();
    QLabel::enterEvent(event);
}

void CLinkLabel::leaveEvent(QEvent* event)
{
    m_bOver = false;
    ApplyStyle();
    QLabel::leaveEvent(event);
}
