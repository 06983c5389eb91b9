/*
 * Runs a dialog as a tab page whose OK and Cancel belong to the sheet around it. The sheet drives
 * it through the virtual hooks, and the page reports back through its caption and its modified
 * flag.
 */
#include "platform/ui/PropertyPage.h"

#include "platform/ui/PropertySheet.h"

#include <QKeyEvent>
#include <QTabWidget>

namespace platform {

PropertyPage::PropertyPage(const std::string& caption) : Dialog(nullptr, caption), caption_(caption)
{
    // The base is built without a parent, so plain widget flags are set for the page to sit inside
    // the tab widget.
    setWindowFlags(Qt::Widget);
}

void PropertyPage::SetCaption(const std::string& caption)
{
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
    if (sheet_ == nullptr || sheet_->Tabs() == nullptr)
        return;
    const int index = sheet_->GetPageIndex(this);
    if (index >= 0)
        sheet_->Tabs()->setTabText(index, QString::fromStdString(caption));
}

void PropertyPage::SetModified(bool changed)
{
    // Set first, because the sheet reads this flag back to decide on Apply.
    modified_ = changed;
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
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->ignore();  // on to the sheet, which owns OK and Cancel
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

}  // namespace platform
