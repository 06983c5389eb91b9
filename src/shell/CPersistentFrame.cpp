/*
 * Keeps the main window's normal rectangle and its minimised or maximised state in the profile
 * between runs. On the first ActivateFrame the stored values become m_initial and set the
 * geometry. ShowAsPlaced then picks the show state from m_initial, so it belongs after that call.
 * On an accepted close, OnDestroy writes the current placement back, with m_initial as the
 * fallback for a missing rectangle.
 */
#include "shell/CPersistentFrame.h"

#include "platform/services/Profile.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace detail_persistentframe {
const char* const kSection = "Window size";
}

void CPersistentFrame::FitToScreen(Placement& placement)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the rectangle stays as given.
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The multiplication comes first, since 9 / 10 alone is 0 in integers. An available area of
    // 1920 by 1040 at 0,0 gives 1728 by 936, placed at 96,52. A given rectangle larger than that
    // keeps its size, and the offsets may then turn negative.
    const int width = std::max(area.width() * 9 / 10, placement.right - placement.left);
    const int height = std::max(area.height() * 9 / 10, placement.bottom - placement.top);
    placement.left = area.x() + (area.width() - width) / 2;
    placement.top = area.y() + (area.height() - height) / 2;
    placement.right = placement.left + width;
    placement.bottom = placement.top + height;
}

CPersistentFrame::CPersistentFrame(QWidget* parent) : QMainWindow(parent) {}

CPersistentFrame::~CPersistentFrame() = default;

void CPersistentFrame::ParseRect(const std::string& text, int& left, int& top, int& right, int& bottom)
{
    // An offset past the end gives 0, so a short text yields an empty rectangle, which
    // ReadPlacement rejects. atoi skips leading blanks: in "12345 0020 0500 0400" offset 5 falls
    // on the blank and still reads 20.
    auto at = [&text](std::size_t offset) {
        return offset < text.size() ? std::atoi(text.c_str() + offset) : 0;
    };
    left = at(0);
    top = at(5);
    right = at(10);
    bottom = at(15);
}

CPersistentFrame::Placement CPersistentFrame::ReadPlacement()
{
    using namespace detail_persistentframe;
    Placement placement;
    const std::string rect = platform::GetProfileString(kSection, "Rect", "");
    if (!rect.empty()) {
        Placement stored;
        ParseRect(rect, stored.left, stored.top, stored.right, stored.bottom);
        // A rectangle without area would make a window that cannot be seen.
        if (stored.right > stored.left && stored.bottom > stored.top) {
            placement.left = stored.left;
            placement.top = stored.top;
            placement.right = stored.right;
            placement.bottom = stored.bottom;
            placement.stored = true;
        }
    }
    const int icon = platform::GetProfileInt(kSection, "icon", 0);
    const int max = platform::GetProfileInt(kSection, "max", 0);
    // icon is tested before max because a window minimised from maximised is stored with both as
    // 1. It comes back minimised, and flags remembers the maximised state.
    if (icon == 1) {
        placement.showCmd = SW_SHOWMINNOACTIVE;
        placement.flags = max == 1 ? WPF_RESTORETOMAXIMIZED : WPF_SETMINPOSITION;
    } else if (max == 1) {
        placement.showCmd = SW_SHOWMAXIMIZED;
        placement.flags = WPF_RESTORETOMAXIMIZED;
    } else {
        placement.showCmd = SW_SHOWNORMAL;
        placement.flags = WPF_SETMINPOSITION;
    }
    return placement;
}

void CPersistentFrame::WritePlacement(const Placement& placement, bool minimised, bool maximised)
{
    using namespace detail_persistentframe;
    // Four ints of at most 11 characters, three blanks and the terminator need 48 bytes. The
    // padding to four digits puts the values at the offsets ParseRect reads.
    char text[64];
    std::snprintf(text, sizeof(text), "%04d %04d %04d %04d", placement.left, placement.top, placement.right,
                  placement.bottom);
    platform::WriteProfileString(kSection, "Rect", text);
    platform::WriteProfileInt(kSection, "icon", minimised ? 1 : 0);
    platform::WriteProfileInt(kSection, "max", maximised ? 1 : 0);
}

void CPersistentFrame::ActivateFrame(int nCmdShow)
{
    if (!m_bFirstTime) {
        switch (nCmdShow) {
        case SW_HIDE: hide(); break;
        case SW_SHOWMAXIMIZED: showMaximized(); break;
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE: showMinimized(); break;
        default: show(); break;
        }
        return;
    }
    // From here on this is the first call: nCmdShow has no influence on it, and the window is
    // placed but not shown.
    m_bFirstTime = 0;
    m_initial = ReadPlacement();
    if (!m_initial.stored)
        FitToScreen(m_initial);
    setGeometry(m_initial.left, m_initial.top, m_initial.right - m_initial.left,
                m_initial.bottom - m_initial.top);
}

void CPersistentFrame::ShowAsPlaced()
{
    // showCmd is SW_SHOWNORMAL by default even when the profile is empty, so stored is tested as
    // well; without that test a first start would not be maximised.
    if (m_initial.showCmd == SW_SHOWMINNOACTIVE)
        showMinimized();
    else if (m_initial.showCmd == SW_SHOWNORMAL && m_initial.stored)
        showNormal();
    else
        showMaximized();
}

void CPersistentFrame::OnDestroy()
{
    // Repeated calls must not overwrite what the first one stored.
    if (m_bPlacementStored)
        return;
    m_bPlacementStored = true;
    // For a maximised or minimised window geometry() is not the rectangle it returns to;
    // normalGeometry() is.
    const QRect normal = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    // A window that was never shown normal has no normal rectangle of its
    // own: it keeps the one it was placed with.
    Placement placement = m_initial;
    // Where nothing maximises a window its own rectangle is what the user saw.
    const QRect kept = normal.isValid() ? normal : geometry();
    if (kept.isValid()) {
        placement.left = kept.left();
        placement.top = kept.top();
        // QRect::right() is left + width - 1, while Placement's right edge is exclusive. Adding
        // the width keeps the size; with right() the window would lose a pixel in each run.
        placement.right = kept.left() + kept.width();
        placement.bottom = kept.top() + kept.height();
    }
    const bool minimised = isMinimized();
    const bool maximised = minimised ? (windowState() & Qt::WindowMaximized) != 0 : isMaximized();
    WritePlacement(placement, minimised, maximised);
}

void CPersistentFrame::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        OnDestroy();
}
