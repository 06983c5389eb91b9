#pragma once
// The builder's only view: owns the machine data being edited, shows the
// tree of its sections and cycles on the left and the sheet of six pages on
// the right, and the machine and controller names above.
#include "machinedata/model/MachineData.h"

#include <QWidget>

#include <functional>
#include <memory>

class CMachPropertySheet;
namespace platform {
class PictureControl;
}
class CMachineSetupDlg;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

class CQuillonView : public QWidget {
public:
    enum : int { IDC_TREE = 1045, IDC_TREE_BOX = 1079, IDC_MACHINE_LABEL = 1076, IDC_MACHINE_NAME = 1073,
                 IDC_CONTROLLER_LABEL = 1077, IDC_CONTROLLER = 1074, IDC_MACHINE_SETUP = 1066, IDC_HELP = 1065 };

    explicit CQuillonView(QWidget* parent = nullptr);
    ~CQuillonView() override;

    CMachineData& Data() { return m_data; }
    int CurrentSelectionId() const { return m_nCurrentSelectionId; }
    int PreviousSelectionId() const { return m_nPreviousSelectionId; }
    int CurrentPageIndex() const { return m_nCurrentPage; }
    CMachPropertySheet* Sheet() const { return m_sheet.get(); }
    QTreeWidget* Tree() const { return m_tree; }
    // The view's picture and the program icon beside it.
    platform::PictureControl* Picture() const { return m_picture; }
    QLabel* IconLabel() const { return m_icon; }

    // Initial update: the controls start hidden unless the open step asked to keep them.
    void OnInitialUpdate();
    // Set-up for new or opened data: names, tree, a new sheet on its first page.
    void SetUp();
    void SetFromFile(bool fromFile) { m_bFromFile = fromFile; }
    void SetKeepControls(bool keep) { m_bKeepControls = keep; }
    bool ControlsVisible() const;

    // Selects the tree item with this item data (section or cycle id).
    bool SelectTreeItem(int id);
    // Lets the page now shown check and store its fields; false on a fault
    // (the page has told the user and holds the focus).
    bool CommitActivePage();
    // Shows the current page and cycle again from the data.
    void RefreshActivePage();

    void OnMachineSetup();
    void OnHelp();

    // Tells the document that the data changed.
    std::function<void()> m_onModified;
    // Runs a modal dialog (tests answer it without showing it).
    std::function<int(CMachineSetupDlg&)> m_runSetupDialog;

private:
    void BuildControls();
    void ShowControls(bool show);
    void ShowNames();
    void FillTree();
    void FitFrameToForm();
    void OnTreeChoice();
    bool SwitchToSection(int section);
    void ShowCycleOnPage(int section, int cycleId);
    void RevertTreeSelection();
    int RunSetupDialog(CMachineSetupDlg& dialog);

    CMachineData m_data;
    std::unique_ptr<CMachPropertySheet> m_sheet;
    QTreeWidget* m_tree = nullptr;
    // The item whose section or cycle the sheet shows.
    QTreeWidgetItem* m_shownItem = nullptr;
    QGroupBox* m_treeBox = nullptr;
    QLabel* m_icon = nullptr;
    platform::PictureControl* m_picture = nullptr;
    QLabel* m_machineLabel = nullptr;
    QLabel* m_machineName = nullptr;
    QLabel* m_controllerLabel = nullptr;
    QLabel* m_controller = nullptr;
    QPushButton* m_setupButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QWidget* m_sheetHost = nullptr;
    QScrollArea* m_sheetScroll = nullptr;
    int m_nCurrentSelectionId = 0;
    int m_nPreviousSelectionId = 0;
    int m_nCurrentPage = 0;
    bool m_bFromFile = false;
    bool m_bKeepControls = false;
    bool m_bReverting = false;
};
