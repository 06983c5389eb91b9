/*
 * Acts as a small popup menu built from static texts. Mouse moves find the item under the cursor
 * and make it the hot one, and a release ends the dialog with the hot item's code, 1 to 5. Both
 * steps share m_nHotItem, while inverted_ records which items are drawn highlighted. OnInitDialog
 * resets this state and places the window.
 */
#include "commands/ui/CSplinePointDlg.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace detail_csplinepointdlg {

// The order in which the items are tested for the cursor.
constexpr int kTestOrder[] = {CSplinePointDlg::IDC_INSERT, CSplinePointDlg::IDC_RELOCATE,
                              CSplinePointDlg::IDC_REMOVE, CSplinePointDlg::IDC_DONE,
                              CSplinePointDlg::IDC_CANCEL_ITEM};

}  // namespace detail_csplinepointdlg

CSplinePointDlg::CSplinePointDlg(QWidget* parent) : platform::Dialog(parent)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Tracking is needed here and on the items, as Qt otherwise reports moves just while a button
    // is held. Labels pass unhandled mouse events on to the dialog, whose handlers do the work.
    setMouseTracking(true);
    AddStatic(IDC_INSERT, "    Insert a control point");
    AddStatic(IDC_REMOVE, "    Remove a control point");
    AddStatic(IDC_RELOCATE, "    Relocate a control point");
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    AddControl(platform::IDC_STATIC, line);
    AddStatic(IDC_DONE, "    Done");
    AddStatic(IDC_CANCEL_ITEM, "    Cancel");
    for (int code = 1; code <= 5; ++code)
        if (QWidget* item = GetDlgItem(ItemOfCode(code))) {
            item->setMouseTracking(true);
            // Without auto fill the background role that HighlightItem sets would not be painted.
            item->setAutoFillBackground(true);
        }
}

// The codes are the dialog's results and differ from the order on screen: Relocate is shown third
// but has code 2, and Remove is shown second but has code 3.
int CSplinePointDlg::ItemOfCode(int code)
{
    switch (code) {
    case 1: return IDC_INSERT;
    case 2: return IDC_RELOCATE;
    case 3: return IDC_REMOVE;
    case 4: return IDC_DONE;
    case 5: return IDC_CANCEL_ITEM;
    default: return 0;
    }
}

int CSplinePointDlg::CodeOfItem(int id)
{
    for (int code = 1; code <= 5; ++code)
        if (ItemOfCode(code) == id)
            return code;
    return 0;
}

bool CSplinePointDlg::OnInitDialog()
{
    m_nHotItem = -1;
    for (bool& on : inverted_)
        on = false;
    for (int code = 1; code <= 5; ++code)
        if (QWidget* item = GetDlgItem(ItemOfCode(code)))
            item->setBackgroundRole(QPalette::Window);
    // The size has to be settled before the move, which uses width(). On a 1920 x 1080 screen at
    // origin 0,0 a popup 200 wide goes to x = 1920 - 200 - 10 = 1710, y = 540.
    adjustSize();
    // At the right edge of the screen the program's window is on, its top at
    // half the screen's height: out of the drawing's way, on the same screen
    // as the spline being edited.
    QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() - width() - 10, area.y() + area.height() / 2);
    }
    return true;
}

// A toggle, so calls must come in pairs. Codes outside 1 to 5 are ignored, which lets MouseMovedTo
// pass the initial hot item of -1. Slot 0 of inverted_ stays unused.
void CSplinePointDlg::HighlightItem(int code)
{
    if (code < 1 || code > 5)
        return;
    inverted_[code] = !inverted_[code];
    if (QWidget* item = GetDlgItem(ItemOfCode(code))) {
        item->setBackgroundRole(inverted_[code] ? QPalette::Highlight : QPalette::Window);
        item->setForegroundRole(inverted_[code] ? QPalette::HighlightedText : QPalette::WindowText);
    }
}

bool CSplinePointDlg::IsHighlighted(int code) const { return code >= 1 && code <= 5 && inverted_[code]; }

void CSplinePointDlg::MouseMovedTo(const QPoint& at)
{
    for (int id : detail_csplinepointdlg::kTestOrder) {
        QWidget* item = GetDlgItem(id);
        if (item == nullptr || !item->rect().contains(item->mapFrom(this, at)))
            continue;
        const int code = CodeOfItem(id);
        // Acting just on a change keeps the toggle right: a second move inside the same item would
        // otherwise switch it off. Going from item 1 to item 3 restores 1, then inverts 3. A point
        // outside the items leaves the hot item as it is.
        if (code != m_nHotItem) {
            HighlightItem(m_nHotItem);
            HighlightItem(code);
            m_nHotItem = code;
        }
        return;
    }
}

// A release before any item became hot does nothing, so the popup stays open.
void CSplinePointDlg::MouseReleased()
{
    if (m_nHotItem >= 1 && m_nHotItem <= 5)
        EndDialog(m_nHotItem);
}

// Gives the same result as clicking the Cancel item, code 5.
void CSplinePointDlg::OnCancel() { EndDialog(5); }

void CSplinePointDlg::mouseMoveEvent(QMouseEvent* event)
{
    MouseMovedTo(event->position().toPoint());
    platform::Dialog::mouseMoveEvent(event);
}

void CSplinePointDlg::mouseReleaseEvent(QMouseEvent* event)
{
    MouseReleased();
    platform::Dialog::mouseReleaseEvent(event);
}
