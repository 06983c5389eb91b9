#pragma once
// The toolbar of the main frame: flat buttons carrying command ids, a small
// font, and wrapping into a given number of columns. A wrapped horizontal
// bar lays its buttons out in rows itself (the framework's bar keeps one
// line); its actions stay the bar's actions either way.
#include <QToolBar>

#include <string>
#include <vector>

class QAction;
class QActionEvent;

class CTAVToolBar : public QToolBar {
public:
    CTAVToolBar(unsigned resourceId, QWidget* parent = nullptr);

    unsigned GetResourceId() const { return m_nResourceId; }
    // Adds the buttons of the resource; each button's action comes from the
    // lookup (the frame's action of that command), 0 entries are separators.
    template <class Lookup>
    void LoadToolBar(const std::vector<unsigned>& buttons, Lookup actionFor)
    {
        for (unsigned id : buttons) {
            if (id == 0)
                addSeparator();
            else
                addAction(actionFor(id));
        }
    }
    // The button index of a command, -1 when the toolbar has none.
    int CommandToIndex(unsigned id) const;
    // Deletes the button at an index; false when there is none.
    bool DeleteButton(int index);
    std::vector<unsigned> ButtonIds() const;

    // Wraps after every count buttons (at least 1): a horizontal bar shows
    // its buttons in rows of count; a vertical one stays one column.
    void SetColumns(int count);
    int GetColumns() const { return m_nColumns; }
    // Whether the button at an index carries the wrapped state.
    bool IsWrapped(int index) const;

    // The bar's own frame: borders along its edges and, docked, the double
    // groove of its gripper at its start (in the button shadow and highlight
    // colours of the palette).
    struct Groove {
        int left, top, right, bottom;
    };
    // The grooves of the gripper for a bar of that size: none when floating.
    static std::vector<Groove> GripperGrooves(int width, int height, bool horizontal, bool floating);

    // Whether its buttons show their tool tips (the "Tool bar tool tips"
    // switch); they do until told otherwise.
    void SetToolTipsShown(bool shown) { m_bToolTipsShown = shown; }
    bool AreToolTipsShown() const { return m_bToolTipsShown; }

    // The button that shows an action while the bar is wrapped, else the
    // framework's (QToolBar::widgetForAction); null when none.
    QWidget* ButtonFor(QAction* action) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    std::vector<QAction*> Buttons() const;
    bool ShouldWrap() const;
    // Enters, renews or leaves the wrapped arrangement as the column count
    // and the orientation ask.
    void Rewrap();

    unsigned m_nResourceId;
    int m_nColumns = 0;
    QAction* m_pWrappedRows = nullptr;  // the rows' widget while wrapped
    bool m_bToolTipsShown = true;
};
