/*
 * Shows each operation's power as a bar and lets the user try other cutting values on it. The
 * control paints the chart and hit-tests the mouse against it, and passes a double click on to the
 * dialog's EditBar. Edits stay in the dialog's bars until OnOK asks whether to hand them to the
 * source. The chart works on points of its own, so Feed must follow a change to the bars.
 */
#include "documents/ui/CPowerGraphDlg.h"

#include "documents/ui/CEditCuttingParametersDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/QPainterDeviceContext.h"

#include <QColor>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <cstdio>
#include <optional>

// Holds the chart and the dialog by reference, so both must outlive its use of them.
class CPowerGraphCtrl : public QWidget {
public:
    CPowerGraphCtrl(CBarChart& chart, CPowerGraphDlg& dialog) : chart_(chart), dialog_(dialog)
    {
        setMinimumSize(640, 400);
        // Without tracking, Qt sends move events only while a button is held, and no tip would
        // appear on hovering.
        setMouseTracking(true);
    }
    ~CPowerGraphCtrl() override { HideTip(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        platform::QPainterDeviceContext dc(painter);
        // The legends stand on their rating lines' level; the lines show
        // through them.
        dc.SetBkMode(platform::TRANSPARENT);
        chart_.Draw(dc, width(), height());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        const int id = chart_.HitTest(p.x(), p.y());
        for (const auto& bar : dialog_.Bars())
            if (bar.id == id) {
                char text[512];
                // Shows the operation's own power, not the modified one: a bar "Drill" of 2.5
                // reads "Drill = 2.500" and then the y title. A long name is cut to fit the
                // buffer.
                std::snprintf(text, sizeof text, "%s = %.3lf %s", bar.name.c_str(), bar.power,
                              chart_.yTitle.c_str());
                // The bar's tip: blue on white. The tips are one for the
                // whole program, so their colours go back when it hides.
                if (!before_)
                    before_ = QToolTip::palette();
                // Starts from the saved palette, which is taken only once per showing. Moving
                // straight from one bar to the next therefore does not save the blue and white as
                // the colours to restore.
                QPalette tip = *before_;
                tip.setColor(QPalette::ToolTipBase, QColor(255, 255, 255));
                tip.setColor(QPalette::ToolTipText, QColor(0, 0, 255));
                QToolTip::setPalette(tip);
                QToolTip::showText(event->globalPosition().toPoint(), QString::fromUtf8(text), this);
                return;
            }
        HideTip();
    }
    void leaveEvent(QEvent*) override { HideTip(); }
    void hideEvent(QHideEvent*) override { HideTip(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        // 0 stands for no bar, so a bar needs a nonzero id to be editable.
        if (const int id = chart_.HitTest(p.x(), p.y()))
            dialog_.EditBar(id);
    }

private:
    // Does nothing unless this control has set the tip colours, so tips of other widgets are left
    // alone. The reset makes repeated calls from the leave, hide and destructor paths harmless.
    void HideTip()
    {
        if (!before_)
            return;
        QToolTip::hideText();
        QToolTip::setPalette(*before_);
        before_.reset();
    }

    CBarChart& chart_;
    CPowerGraphDlg& dialog_;
    std::optional<QPalette> before_;  // the tips' colours while this one shows
};

CPowerGraphDlg::CPowerGraphDlg(PowerGraphSource& source, QWidget* parent)
    : platform::Dialog(parent, "Power graph"), source_(source)
{
    SetHelpContext(platform::kDialogHelpBase + 3103);
    widget_ = new CPowerGraphCtrl(chart_, *this);
    AddControl(5686, widget_);
    AddStatic(5688, "Operation");
    AddStatic(6709, "Double click on an operation's power bar to change its cutting parameters");
    // The window's texts are blue.
    for (int id : {5688, 6709})
        SetControlTextColor(id, platform::RGB(0, 0, 255));
    AddButton(platform::IDOK, "Close");
    AddButton(platform::IDHELP, "&Help");
    // Close carries the OK id, so it leads to the question about unsaved edits in OnOK.
    OnClicked(platform::IDOK, [this] { OnOK(); });
}

void CPowerGraphDlg::Feed()
{
    std::vector<CChartPoint> points;
    double x = 0.0;
    // Bars stand at x = 1, 2, 3 and so on, in the order of bars_. The id goes along so that a hit
    // on the chart can be traced back to its bar.
    for (const auto& bar : bars_)
        points.push_back(CChartPoint{++x, bar.power, bar.modifiedPower, bar.id});
    chart_.SetPoints(std::move(points));
    chart_.continuousRating = source_.ContinuousRating();
    chart_.halfHourRating = source_.HalfHourRating();
    chart_.xTitle = platform::LoadString(25643);
    // The y title also serves as the unit at the end of the tip and of the edit dialog's operation
    // text.
    chart_.yTitle = platform::LoadString(source_.Units() ? 25645 : 25644);
    chart_.legend1 = platform::LoadString(25646);
    chart_.legend2 = platform::LoadString(25647);
    chart_.chartTitle = platform::LoadString(25648);
    widget_->update();
}

bool CPowerGraphDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    // Taken afresh from the source each time the dialog starts, so edits left over from an earlier
    // run are dropped.
    bars_ = source_.Bars();
    modified_ = 0;
    Feed();
    return true;
}

void CPowerGraphDlg::EditBar(int id)
{
    for (auto& bar : bars_) {
        if (bar.id != id)
            continue;
        CEditCuttingParametersDlg edit(this);
        char text[512];
        std::snprintf(text, sizeof text, "%s = %.3lf %s", bar.name.c_str(), bar.power, chart_.yTitle.c_str());
        edit.m_strOperation = text;
        edit.m_fromOperation = bar.values;
        edit.m_current = bar.values;
        edit.m_nUnits = source_.Units();
        edit.m_bFeedPerTooth = bar.values.feedPerTooth ? 1 : 0;
        // runEditDialog, when set, takes the place of the modal run. It must return the dialog's
        // answer and leave the result in edit.m_current.
        const int answer = runEditDialog ? runEditDialog(edit) : edit.DoModal();
        if (answer != platform::IDOK)
            return;
        // An OK counts as a change even when the values are the same, so closing will ask.
        modified_ = 1;
        bar.values = edit.m_current;
        // bar.power keeps the operation's own figure; only modifiedPower follows the edit, and
        // Feed passes both to the chart.
        bar.modifiedPower = source_.PowerAt(id, bar.values);
        Feed();
        return;
    }
}

void CPowerGraphDlg::OnOK()
{
    if (modified_) {
        // Cancel goes back to the graph with the edits kept, and No closes without applying them.
        // Yes applies each bar, including those that were not edited, whose values are still as
        // the source gave them.
        const int answer = platform::ShowMessageId(50242, platform::MB_YESNOCANCEL | platform::MB_ICONINFORMATION);
        if (answer == platform::IDCANCEL)
            return;
        if (answer == platform::IDYES)
            for (const auto& bar : bars_)
                source_.Apply(bar.id, bar.values);
    }
    EndDialog(platform::IDOK);
}
