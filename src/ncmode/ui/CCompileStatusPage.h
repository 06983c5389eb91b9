#pragma once
// The page 'Syntax status' of the error pane: one row per error or warning
// (line, description) and the summary of the counts, in teal when the check
// was clean and in red otherwise. A double click on a row highlights its
// line in the NC program text.
#include <QWidget>

#include <functional>

class CSyntaxStatus;
class QLabel;
class QTreeWidget;

class CCompileStatusPage : public QWidget {
public:
    enum : int { IDC_ERROR_LIST = 7215, IDC_SUMMARY = 5210 };

    explicit CCompileStatusPage(QWidget* parent = nullptr);

    // Shows the rows and the summary of the status.
    void ShowStatus(const CSyntaxStatus& status);
    // Called with the zero-based line of a double-clicked row.
    void SetHighlightHandler(std::function<void(int)> handler) { m_highlight = std::move(handler); }

    QTreeWidget* List() const { return m_pList; }
    QLabel* Summary() const { return m_pSummary; }
    int SelectedLine() const { return m_nSelectedLine; }
    // The row's item changed, and the double click (both as the list sends them).
    void OnItemChanged(int row);
    void OnDoubleClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitDescriptionColumn();

    QTreeWidget* m_pList = nullptr;
    QLabel* m_pSummary = nullptr;
    int m_nSelectedLine = -1;
    int m_nLongestText = 0;
    std::function<void(int)> m_highlight;
};
