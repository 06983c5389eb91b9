#pragma once
// The tool layout sheet on screen: the job's sequence item by item (Next
// operation, Previous operation), Print two or four items to a page, Close.
#include "documents/CToolLayoutSheet.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <vector>

class QPagedPaintDevice;
class CToolLayoutSheetWidget;

class CToolLayoutSheetDlg : public platform::Dialog {
public:
    CToolLayoutSheetDlg(CToolLayoutSheet& sheet, std::vector<LayoutSheetItem> items, QWidget* parent = nullptr);

    void OnNextOperation();
    void OnPreviousOperation();
    // -1 before the first step.
    int Current() const { return current_; }
    const LayoutSheetItem* CurrentItem() const;
    bool CanGoNext() const { return current_ + 1 < static_cast<int>(items_.size()); }
    bool CanGoPrevious() const { return current_ >= 0; }

    // Prints the items two (mode 0) or four (mode 1) to a page; the number of pages.
    static int PrintItems(QPagedPaintDevice& device, CToolLayoutSheet& sheet, const std::vector<LayoutSheetItem>& items,
                          int mode);

    // Print: the print selection dialog, then the chosen items printed or
    // previewed. The dialog runs through runSelection when set (tests), else
    // modally; every item's choice goes to selectionChanged (the sequence).
    std::function<int(class CPrintSelectionDlg&)> runSelection;
    std::function<void(int id, bool selected)> selectionChanged;
    const std::vector<LayoutSheetItem>& Items() const { return items_; }
    int AllSelected() const { return allSelected_; }

private:
    void Refresh();
    void OnPrint();

    CToolLayoutSheet& sheet_;
    std::vector<LayoutSheetItem> items_;
    int current_ = -1;
    int allSelected_ = 0;
    CToolLayoutSheetWidget* widget_ = nullptr;
};
