#pragma once
// The List page of the docked sheet (template 3247): the parameters of a
// listed object or of a Distance measurement, and the members of a
// composite object with Next and Prev.
#include <memory>
#include <vector>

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
    // Another document came: what the page showed of the old one goes
    // (rows, member walk, listed object), the page's kind stays.
    void Clear();

    // CListPageInterface
    void EnableItem(int id, bool enable) override;
    void SetItemText(int id, const std::string& text) override;
    void ResetList(int listId) override;
    int AddRow(int listId, const std::string& label, const std::string& value) override;
    int GetDiameterFactor() const override { return m_nYFactor; }
    void SetCurrentText(CTavText*) override {}
    void SetMemberWalk(const CEntityList& members, const CTavEntity& current, platform::COLORREF ownerColour,
                       platform::DeviceContext* dc, platform::COLORREF highlight) override;

    // Next (5498) and Prev (5499): the member after (before) the current one
    // becomes current, fills the second list and is highlighted.
    void OnNext();
    void OnPrev();
    // The member shown now (null when none is walked).
    const CTavEntity* CurrentMember() const;

    int RowCount(int listId) const;
    std::string CellText(int listId, int row, int column) const;

    int m_nYFactor = 1;
    CTavEntity* m_pListedObject = nullptr;

private:
    QTreeWidget* List(int id) const;
    void Step(int by);
    void ClearWalk();

    // Copies of the members being walked and the index of the current one.
    std::vector<std::unique_ptr<CTavEntity>> m_members;
    int m_nCurrent = -1;
    platform::COLORREF m_ownerColour = 0;
    platform::COLORREF m_highlight = 0;
    platform::DeviceContext* m_pDC = nullptr;

    QLabel* title_ = nullptr;
    QLabel* title2_ = nullptr;
    QTreeWidget* first_ = nullptr;
    QTreeWidget* second_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* prev_ = nullptr;
};
