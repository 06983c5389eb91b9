#pragma once
// The sheet of the bottom pane: tabs without buttons that switch between the
// docked pages. It is built with the NC program page alone; the other pages
// (simulation, list, operation, wizard) are added and removed by their users.
#include <QTabWidget>

#include <string>

class CTAVONCProgramPage;

class CTAVODockBarSheet : public QTabWidget {
public:
    explicit CTAVODockBarSheet(const std::string& caption, QWidget* parent = nullptr);
    ~CTAVODockBarSheet() override;

    CTAVONCProgramPage* GetNCProgramPage() const { return m_pNCProgramPage; }

    // Pages are not owned by the sheet; a removed page goes back to its owner.
    int AddPage(QWidget* page, const std::string& caption);
    void RemovePage(QWidget* page);
    int GetPageCount() const { return count(); }
    int GetPageIndex(QWidget* page) const { return indexOf(page); }
    // Activating a page that is not in the sheet has no effect.
    bool SetActivePage(QWidget* page);
    QWidget* GetActivePage() const { return currentWidget(); }

private:
    CTAVONCProgramPage* m_pNCProgramPage = nullptr;
};
