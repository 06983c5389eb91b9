/*
 * Lets the user move between pages, apply them and close, asking the active page before it is left
 * or applied. A tab click and SetActivePage both lead to ActivatePage, which initialises the page
 * and records it in active_ and shown_; Apply and OK then store just the pages marked as shown.
 * pages_ and shown_ share one index, and a destroyed page keeps its slot as a null entry.
 */
#include "platform/ui/PropertySheet.h"

#include "platform/base/MessageService.h"
#include "platform/ui/PropertyPage.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace platform {

PropertySheet::PropertySheet(const std::string& caption, QWidget* parent, bool withApply)
    : Dialog(parent, caption)
{
    tabs_ = new QTabWidget;
    AddControl(IDC_STATIC, tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
    AddOkCancel();
    if (withApply) {
        AddButton(ID_APPLY_NOW, "&Apply");
        OnClicked(ID_APPLY_NOW, [this] { Apply(); });
        EnableDlgItem(ID_APPLY_NOW, false);
    }
}

PropertySheet::~PropertySheet()
{
    for (const QPointer<PropertyPage>& page : pages_) {
        if (page) {
            // The tab widget would delete its child pages along with itself, so each page still
            // alive is detached first.
            page->setParent(nullptr);
            page->sheet_ = nullptr;
        }
    }
}

void PropertySheet::AddPage(PropertyPage* page)
{
    if (!page)
        return;
    page->sheet_ = this;
    pages_.push_back(page);
    shown_.push_back(false);
    // Adding the first tab makes it current, and the signal would activate the page before the
    // sheet is opened.
    const QSignalBlocker block(tabs_);
    tabs_->addTab(page, QString::fromStdString(page->GetCaption()));
}

PropertyPage* PropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)].data()
                                                : nullptr;
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (pages_[static_cast<std::size_t>(i)] == page)
            return i;
    return -1;
}

bool PropertySheet::OnInitDialog()
{
    active_ = -1;
    // A start page out of range falls back to the first.
    const int start = (startPage_ >= 0 && startPage_ < GetPageCount()) ? startPage_ : 0;
    if (GetPageCount() > 0)
        ActivatePage(start);
    return true;
}

// Shows a page without asking the one on top: the caller has done that.
bool PropertySheet::ActivatePage(int index)
{
    PropertyPage* page = GetPage(index);
    if (!page)
        return false;
    page->InitDialog();
    shown_[static_cast<std::size_t>(index)] = true;
    {
        // Blocked, since the change of tab would otherwise come back through OnTabChanged while
        // active_ still names the old page.
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(index);
    }
    active_ = index;
    page->OnSetActive();
    return true;
}

bool PropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return false;
    if (index == active_)
        return true;
    if (PropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    return ActivatePage(index);
}

void PropertySheet::OnTabChanged(int index)
{
    if (switching_ || index == active_)
        return;
    // Keeps a further tab change out while the active page is being asked.
    switching_ = true;
    const int previous = active_;
    // The tab widget shows the clicked page at once; the page on top is
    // asked first, so the page it keeps shows behind its messages, not the
    // next one still empty.
    if (previous >= 0) {
        // From page 0, a click on tab 2 first goes back to 0; if page 0 agrees, ActivatePage moves
        // on to 2, else 0 is already on top.
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(previous);
    }
    SetActivePage(index);
    switching_ = false;
}

bool PropertySheet::ApplyShownPages()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (!shown_[static_cast<std::size_t>(i)])
            continue;
        PropertyPage* page = GetPage(i);
        if (page && !page->OnApply()) {
            // The refusing page is brought up without asking the active one, which Apply has
            // already asked. Shown pages before it have had their OnApply by then.
            if (i != active_)
                ActivatePage(i);
            return false;
        }
    }
    UpdateApplyButton();
    return true;
}

bool PropertySheet::Apply()
{
    if (PropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    return ApplyShownPages();
}

void PropertySheet::UpdateApplyButton()
{
    if (!HasDlgItem(ID_APPLY_NOW))
        return;
    bool anyModified = false;
    for (const QPointer<PropertyPage>& page : pages_)
        anyModified = anyModified || (page && page->IsModified());
    EnableDlgItem(ID_APPLY_NOW, anyModified);
}

void PropertySheet::OnOK()
{
    if (!Apply())
        return;
    EndDialog(IDOK);
}

void PropertySheet::OnCancel()
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (shown_[static_cast<std::size_t>(i)] && GetPage(i))
            GetPage(i)->OnReset();
    EndDialog(IDCANCEL);
}

unsigned PropertySheet::HelpContext() const
{
    if (const unsigned own = Dialog::HelpContext(); own != 0)
        return own;
    const PropertyPage* page = GetActivePage();
    return page != nullptr ? page->HelpContext() : 0u;
}

}  // namespace platform
