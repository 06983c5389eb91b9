#pragma once
// 'Select operations for print': the sequence items of the tool layout sheet
// in a check tree (single motions under the start of their operation), Select
// all, two or four items to a page, and Print, Print preview or Done. The
// choice is collected into the entries' selected flags.
#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

class QIcon;
class QTreeWidget;

struct PrintSelectionEntry {
    int id = 0;
    std::string text;
    // 0 an operation; a single motion: 11 start of operation, 12 end of
    // operation, any other value another motion.
    int kind = 0;
    bool selected = true;
    // The item's image in the tree (the operation kind's, or the motion
    // type's); -1 for none.
    int image = -1;
};

class CPrintSelectionDlg : public platform::Dialog {
public:
    enum : int { kTree = 5065, kSelectAll = 5691, kTwo = 5037, kFour = 7157, kPreview = 6673, kPrint = 6674 };
    enum Action : int { Done = 0, Print = 1, Preview = 2 };

    CPrintSelectionDlg(std::vector<PrintSelectionEntry> entries, int allSelected, int mode, QWidget* parent = nullptr);

    // After the dialog: the entries with their flags, the all-selected flag,
    // the items per page (0 two, 1 four) and the button that ended it.
    const std::vector<PrintSelectionEntry>& Entries() const { return entries_; }
    int AllSelected() const { return allSelected_; }
    int Mode() const { return mode_; }
    int GetAction() const { return action_; }
    QTreeWidget* Tree() const { return tree_; }
    // The picture of a tree image (17 by 16 pixels on white); null for -1.
    static QIcon ImageIcon(int image);

protected:
    bool OnInitDialog() override;

private:
    void Fill();
    void Collect();
    void Finish(int action);

    std::vector<PrintSelectionEntry> entries_;
    int allSelected_ = 0;
    int mode_ = 0;
    int action_ = Done;
    QTreeWidget* tree_ = nullptr;
};
