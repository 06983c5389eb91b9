#pragma once
// A resizable docking pane of the main frame; it shows the system cursor
// again when the pointer comes over it from the drawing.
#include <QDockWidget>

#include <string>

class CTAVODockPane : public QDockWidget {
public:
    CTAVODockPane(const std::string& title, int barId, QWidget* parent = nullptr);
    int GetBarId() const { return m_nBarId; }

private:
    int m_nBarId;
};
