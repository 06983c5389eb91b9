#pragma once
// The status bar of the main frame: the message pane and indicator panes
// addressed by their ids.
#include <QStatusBar>

#include <functional>
#include <string>
#include <vector>

class QLabel;

class CTAVStatusBar : public QStatusBar {
public:
    // Indicator ids of the lock keys.
    enum : unsigned { ID_INDICATOR_CAPS = 59137, ID_INDICATOR_NUM = 59138, ID_INDICATOR_SCRL = 59139 };

    explicit CTAVStatusBar(QWidget* parent = nullptr);

    // One pane per id after the message pane (0 stands for a separator pane).
    void SetIndicators(const std::vector<unsigned>& ids);
    // Index of the pane of an id (the message pane is 0), -1 when none.
    int CommandToIndex(unsigned id) const;
    void SetPaneInfo(int index, unsigned id, int width);
    bool SetPaneText(unsigned id, const std::string& text);
    std::string GetPaneText(unsigned id) const;
    void EnablePane(unsigned id, bool enable);
    int GetPaneCount() const { return static_cast<int>(m_panes.size()) + 1; }

    // A click on the grid, ortho or snap pane asks for that switch.
    std::function<void(unsigned paneId)> onToggleSwitch;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Pane {
        unsigned id;
        QLabel* label;
    };
    std::vector<Pane> m_panes;
};
