#pragma once
// The docked wizard page: it holds the wizard sheet, whose pages send their
// commands to the main window. The page shows the active page of the flow:
// its heading, its choices, its command tree and its buttons, with Back and
// Next as the flow shows them.
#include <QWidget>

#include <map>

#include "shell/model/WizardFlow.h"

class CMainFrame;
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QVBoxLayout;

class CTAVOWizardPage : public QWidget, private wizard::WizardHost {
public:
    explicit CTAVOWizardPage(CMainFrame* frame, QWidget* parent = nullptr);

    wizard::WizardFlow& Flow() { return m_flow; }
    // Shows the flow's active page again.
    void Refresh();
    // The frame's working mode switch (not asked by the wizard).
    void FollowWorkingMode(int mode);

    QPushButton* NextButton() const { return m_pNext; }
    QPushButton* BackButton() const { return m_pBack; }
    QPushButton* Button(int control) const;
    QTreeWidget* CommandTree() const { return m_pTree; }
    QLabel* HeadingLabel() const { return m_pHeading; }
    // The prompt of the single-step simulation (6758).
    bool IsStepPromptShown() const { return m_bStepPrompt; }

    // The command trees of the drawing and operations pages: the popups of
    // the job menu's Draw and Machining menus.
    static void FillCommandTree(QTreeWidget& tree, const char* popupText);

private:
    void SendCommand(int id) override;
    void PostCommand(int id) override;
    bool IsPartOpen() override;
    void SetWorkingMode(int mode) override;
    void CloseMainWindow() override;
    bool EndJob() override;
    void HideModeTabs() override;
    int CountContours(int layer) override;
    bool PartHasMember(unsigned type) override;
    void SetViewInputMode(int mode) override;
    void SetContourTarget(int layer) override;
    void RunMachinesDialog() override;
    void RunInstallPostDialog() override;
    void ShowOperationPage() override;
    void ShowStepPrompt(bool shown) override;
    int SimulationDisplayMode() override;
    int SimulationStepMode() override;

    CMainFrame* m_pFrame;
    wizard::WizardFlow m_flow{*this};
    QLabel* m_pHeading = nullptr;
    QScrollArea* m_pScroller = nullptr;
    QWidget* m_pBody = nullptr;
    QVBoxLayout* m_pBodyLayout = nullptr;
    QTreeWidget* m_pTree = nullptr;
    QButtonGroup* m_pChoices = nullptr;
    QLabel* m_pPrompt = nullptr;
    QPushButton* m_pBack = nullptr;
    QPushButton* m_pNext = nullptr;
    std::map<int, QPushButton*> m_buttons;
    bool m_bStepPrompt = false;
};
