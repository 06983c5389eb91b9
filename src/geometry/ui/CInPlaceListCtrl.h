#pragma once
// The grid of the layer table: a single-selection report list with a marker
// at the left of every row (a check mark on the active row), a current cell
// that Left and Right move, a colour swatch column and texts shortened with
// "..." when they do not fit.
#include <QTreeWidget>

#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

class CLayerWindow;
class QFontMetrics;

class CInPlaceListCtrl : public QTreeWidget {
public:
    explicit CInPlaceListCtrl(QWidget* parent = nullptr);

    // The text cut from the end until its width with "..." plus the margin
    // is below the cell width (one character at least); unchanged when it fits.
    static std::string MakeShortString(const QFontMetrics& metrics, const std::string& text, int cellWidth,
                                       int margin);
    int ColumnToPosition(int column) const;
    void EnsureColumnVisible(int column);
    bool SelectRow(int row);
    // Lines between the rows and columns.
    void SetGridLines() { m_bGridLines = true; }
    unsigned GetFocusCellColour() const { return m_crFocusCell; }
    void SetFocusCellColour(unsigned colour) { m_crFocusCell = colour; }
    // The selection moved to a row (-1 none).
    void OnItemChanged(int row);
    // Left and right arrows; false for other keys.
    bool OnArrowKey(int key);

    int m_nCurColumn = 0;
    int m_nCurRow = -1;
    unsigned m_dwCurItemData = 0xFFFFFFFFu;
    unsigned m_crFocusCell = 0x0000C0;  // RGB(192, 0, 0)
    std::vector<unsigned> m_rowColours;
    int m_nActiveRow = 0;
    bool m_bCellFocus = true;
    bool m_bNoSubItemFocus = false;
    CLayerWindow* m_pPreviewWnd = nullptr;
    bool m_bGridLines = false;
    // The role under which a row keeps its item data (the dialog's own).
    static constexpr int kItemDataRole = platform::Dialog::kItemDataRole;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
