#pragma once
// The List page of the docked sheet (template 3247): the parameters of a
// listed object or of a Distance measurement, and the members of a
// composite object with Next and Prev.
#include <QWidget>

#include "geometry/entities/CListPageInterface.h"

class CTavEntity;
class QLabel;
class QPushButton;
class QTreeWidget;

class CTAVOListPage : public QWidget, public CListPageInterface {
public:
    explicit CTAVOListPage(QWidget* parent = nullptr);

    // Distance shows one list and no member buttons; List shows both lists.
    void Prepare(bool distance, int yFactor);

    // CListPageInterface
    void EnableItem(int id, bool enable) override;
    void SetItemText(int id, const std::string& text) override;
    void ResetList(int listId) override;
    int AddRow(int listId, const std::string& label, const std::string& value) override;
    int GetDiameterFactor() const override { return m_nYFactor; }
    void SetCurrentText(CTavText*) override {}

    int RowCount(int listId) const;
    std::string CellText(int listId, int row, int column) const;

    int m_nYFactor = 1;
    CTavEntity* m_pListedObject = nullptr;

private:
    QTreeWidget* List(int id) const;

    QLabel* title_ = nullptr;
    QLabel* title2_ = nullptr;
    QTreeWidget* first_ = nullptr;
    QTreeWidget* second_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* prev_ = nullptr;
};
