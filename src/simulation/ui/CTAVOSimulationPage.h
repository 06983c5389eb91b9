#pragma once
// The "Simulation" page of the docked pane sheet: a two-column list of the
// machine, the current tool, motion and position, spindle and feed; the
// switches "Auto refresh" and "Highlight NC program during simulation"; the
// continue prompt; and the "&Settings" button that opens the simulation
// settings. The simulation keeps the list current with its field codes.
#include <QWidget>

#include <functional>
#include <string>

#include "machining/framework/operations/SimulationInfo.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace simulation {

class CTAVOSimulationPage : public QWidget {
public:
    enum : int {
        IDD = 3034,
        IDC_LIST = 5541,
        IDC_AUTO_REFRESH = 5676,
        IDC_SETTINGS = 6768,
        IDC_PROMPT = 5210,
        IDC_HIGHLIGHT_NC = 7232,
    };
    // Rows of the list.
    enum : int {
        kRowMachine = 0,
        kRowToolNumber = 2,
        kRowToolName = 3,
        kRowToolSize = 4,
        kRowMotion = 6,
        kRowX = 7,
        kRowZ = 8,
        kRowSpindle = 9,
        kRowCuttingSpeed = 10,
        kRowFeed = 11,
        kRowSpindleState = 12,
        kRowCount = 14,
    };

    explicit CTAVOSimulationPage(QWidget* parent = nullptr);

    // What "&Settings" runs (the owner opens the settings dialog).
    void SetSettingsHandler(std::function<void()> handler) { m_settings = std::move(handler); }
    // What runs once the rows are laid out (the owner asks the main view for
    // the description of its current operation).
    void SetListInitHandler(std::function<void()> handler) { m_listInit = std::move(handler); }
    // The rows with their labels and the machine name; `inch` picks the units
    // shown, `diameterFactor` (2 diameter, 1 radius) the radial coordinate.
    void InitList(const std::string& machineName, int inch, double diameterFactor);
    // A field of the simulation. Code 15 with a nonzero number (a run has
    // started) disables "&Settings" and blanks the values; with 0 (the run
    // has ended) it enables "&Settings" again.
    void OnSimulationMessage(const SimulationInfo& info);
    // The machine's name in the first row (a machine chosen while the rows stand).
    void ShowMachineName(const std::string& name);
    // Message 50177 in the prompt (on) or an empty prompt.
    void SetContinuePrompt(bool on);

    std::string LabelText(int row) const;
    std::string ValueText(int row) const;
    QPushButton* SettingsButton() const { return m_pSettings; }
    QLabel* Prompt() const { return m_pPrompt; }
    QCheckBox* AutoRefresh() const { return m_pAutoRefresh; }
    QCheckBox* HighlightNC() const { return m_pHighlightNC; }
    QTreeWidget* List() const { return m_pList; }
    // The list's text is red while the motion shown is a rapid.
    bool ShowsRapid() const { return m_rapid; }

private:
    void SetValue(int row, const std::string& text);
    void SetRapid(bool rapid);

    QTreeWidget* m_pList = nullptr;
    QCheckBox* m_pAutoRefresh = nullptr;
    QPushButton* m_pSettings = nullptr;
    QLabel* m_pPrompt = nullptr;
    QCheckBox* m_pHighlightNC = nullptr;
    std::function<void()> m_settings;
    std::function<void()> m_listInit;
    int m_inch = 0;
    double m_diameterFactor = 2.0;
    bool m_rapid = false;
};

}  // namespace simulation
