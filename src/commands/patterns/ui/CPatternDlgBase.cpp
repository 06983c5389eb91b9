/*
 * Gives the pattern dialogs their colour button and field helpers; a chosen colour reaches
 * m_values only when the chooser was confirmed and the colour is not black.
 */
#include "commands/patterns/ui/CPatternDlgBase.h"

#include <QColorDialog>

#include "commands/patterns/PatternDialogRules.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CPatternDlgBase::CPatternDlgBase(QWidget* parent, const std::string& caption)
    : platform::Dialog(parent, caption)
{
}

void CPatternDlgBase::AddColorButton()
{
    AddButton(IDC_COLOR, "&Color");
    OnClicked(IDC_COLOR, [this] { OnColor(); });
}

bool CPatternDlgBase::ChooseColor(platform::COLORREF& colour)
{
    const QColor chosen = QColorDialog::getColor(
        QColor(platform::GetRValue(colour), platform::GetGValue(colour), platform::GetBValue(colour)),
        this);
    // A cancelled chooser returns an invalid QColor; colour then keeps the value the caller passed
    // in.
    if (!chosen.isValid())
        return false;
    colour = platform::RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

void CPatternDlgBase::OnColor()
{
    // The chooser works on a copy, so a cancelled or refused choice leaves m_values.colour as it
    // was.
    platform::COLORREF colour = m_values.colour;
    if (!ChooseColor(colour))
        return;
    if (colour == 0) {
        platform::ShowMessageId(40029, platform::MB_OK);
        return;
    }
    m_values.colour = colour;
}

void CPatternDlgBase::ShowDouble(int id, double value)
{
    platform::SetDlgItemDouble(*this, id, "%.5lf", value);
}

void CPatternDlgBase::ShowInt(int id, int value)
{
    SetDlgItemInt(id, value);
}

void CPatternDlgBase::DecideThird(int x, int first, int second)
{
    bool firstEnabled = true, secondEnabled = true;
    // Only the presence of text counts here, so a field holding something that is not a number is
    // still filled.
    DecideThirdField(IsFilled(x), IsFilled(first), IsFilled(second), firstEnabled, secondEnabled);
    EnableDlgItem(first, firstEnabled);
    EnableDlgItem(second, secondEnabled);
}
