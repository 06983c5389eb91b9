/*
 * Lets a dialog serve as one page of a property sheet: it saves its fields when left, tracks
 * whether it was changed and leaves closing keys to the sheet.
 */
#include "platform/PropertyPage.h"

#include "platform/PropertySheet.h"

#include <QKeyEvent>

namespace platform {

PropertyPage::PropertyPage(const std::string& caption) : Dialog(nullptr, caption), caption_(caption)
{
    setWindowFlags(Qt::Widget);
}

void PropertyPage::SetModified(bool changed)
{
    modified_ = changed;
    // The flag is kept even while no sheet is attached; the button is then left alone.
    if (sheet_)
        sheet_->UpdateApplyButton();
}

bool PropertyPage::OnKillActive() { return UpdateData(true); }

bool PropertyPage::OnSetActive() { return true; }

bool PropertyPage::OnApply()
{
    OnOK();
    return true;
}

void PropertyPage::OnReset() { OnCancel(); }

void PropertyPage::OnOK() { modified_ = false; }

void PropertyPage::OnCancel() {}

void PropertyPage::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape go on to the sheet, which owns OK and Cancel.
    event->ignore();
}

}  // namespace platform
