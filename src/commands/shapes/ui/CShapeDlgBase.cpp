/*
 * Adds the common buttons to a shape dialog and lets the user change its colour, which stays in
 * m_color until the caller reads it.
 */
#include "commands/shapes/ui/CShapeDlgBase.h"

#include <QColor>
#include <QColorDialog>

#include "platform/base/MessageService.h"

CShapeDlgBase::CShapeDlgBase(QWidget* parent, const std::string& caption)
    : platform::Dialog(parent, caption)
{
}

void CShapeDlgBase::AddButtons()
{
    AddButton(IDC_COLOR, "&Color");
    OnClicked(IDC_COLOR, [this]() { OnColor(); });
    AddOkCancel();
}

bool CShapeDlgBase::ChooseColor(platform::COLORREF& color)
{
    // A COLORREF holds red in its lowest byte, then green, then blue: 0x0000FF is pure red. It is
    // taken apart here and put together the same way below.
    const QColor start(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                       static_cast<int>((color >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, this);
    if (!chosen.isValid())
        return false;
    color = static_cast<platform::COLORREF>(chosen.red()) |
            (static_cast<platform::COLORREF>(chosen.green()) << 8) |
            (static_cast<platform::COLORREF>(chosen.blue()) << 16);
    return true;
}

void CShapeDlgBase::OnColor()
{
    // Work on a copy, so that Cancel or black leaves m_color unchanged.
    platform::COLORREF chosen = m_color;
    if (!ChooseColor(chosen))
        return;
    if (chosen == 0) {
        platform::ShowMessageId(40029, platform::MB_OK);
        return;
    }
    m_color = chosen;
}
