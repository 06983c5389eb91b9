#pragma once
// The command tree of a wizard page: a click on an item with a command sends
// it to the main window, page requests (-2, -3) switch the wizard's page;
// keys go on to the main view so that commands started from the tree take
// their typed input.
#include <QTreeWidget>

#include <functional>

class CWizardTreeCtrl : public QTreeWidget {
public:
    // The role under which an item keeps its command id or page request.
    static constexpr int kDataRole = Qt::UserRole;

    explicit CWizardTreeCtrl(QWidget* parent = nullptr);

    // The click on an item: its data's command sent, then the page request
    // by the owner's template. 0 (the notification's result).
    int OnClick(QTreeWidgetItem* item);
    // The wizard sheet page to show for a page request, or 0 for none:
    // 262 with -2 gives 264, with -3 268; 264 with -3 gives 268.
    static int PageFor(int ownerTemplate, int data);

    int m_nOwnerTemplate = -1;
    std::function<void(int command)> sendCommand;
    std::function<void(int pageTemplate)> activatePage;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
