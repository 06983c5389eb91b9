#pragma once
// The Parameter / Value grid of the Radius and Chamfer options: a numeric
// cell editor and a choice list, reading the values it shows from its
// owner's fields and writing edited values straight back into them.
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

// The owner's fields that the grid reads and writes.
struct CMethodOwnerFields {
    double radius = 30.0;
    int arcChoice = 0;  // 0 "< 180", 1 "> 180", 2 "Full circle"
    int trim = 0;       // 0 "No", 1 "Yes"
    int chamferMethod = 0;  // 0 "Dist", 1 "Dist - Dist", 2 "Dist - Angle"
    double distance = 20.0;
    double firstDistance = 20.0;
    double secondDistance = 20.0;
    double angle = 45.0;
    double angleDistance = 20.0;
};

// The numeric editor: digits, backspace and one decimal point per opening;
// 'q' cancels; every other character is dropped.
class CCellNumberEdit : public QLineEdit {
public:
    explicit CCellNumberEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    bool m_bPointTyped = false;
    std::function<void()> onCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class CMethodListCtrl : public QTreeWidget {
public:
    enum : unsigned { kRadius = 20069, kChamfer = 20070 };

    explicit CMethodListCtrl(CMethodOwnerFields& owner, QWidget* parent = nullptr);

    // Columns, the command and its rows; the owner's title by the command.
    bool Setup(unsigned command);
    // A click on a cell: closes an open editor (storing a number), then
    // opens the cell's editor (a click on a name edits its value).
    void ClickCell(int row, int column);
    void CommitEdit();
    void CancelEdit();
    void CloseChoiceList();
    // The choice list's pick: Chamfer rebuilds its rows for a method; the
    // text goes into the cell and its code into the owner's field.
    void TakeChoice(int index);

    // The items of the row's choice list; empty for a numeric row.
    std::vector<std::string> ChoicesOf(int row) const;
    // The code of a choice text (case ignored), 0 when none matches.
    static int CodeOf(const std::vector<std::string>& choices, const std::string& text);
    std::string CellText(int row, int column) const;

    CCellNumberEdit* Editor() const { return m_pEdit; }
    QComboBox* Choice() const { return m_pChoice; }
    std::function<void(const std::string& title)> setOwnerTitle;

    int m_nCurColumn = 0;
    int m_nCurRow = 0;
    bool m_bEditing = false;
    bool m_bChoiceOpen = false;
    unsigned m_nCommand = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void AddRows();
    void AddRow(const std::string& name, const std::string& value);
    void OpenNumberEditor(int row);
    void OpenChoiceList(int row);
    bool IsNumberRow(int row) const;

    CMethodOwnerFields& m_owner;
    CCellNumberEdit* m_pEdit = nullptr;
    QComboBox* m_pChoice = nullptr;
};
