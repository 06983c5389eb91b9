/*
 * Builds the simulation page's widgets and turns the field messages of a run into rows of a
 * two-column list. The constructor creates the list, switches, button and prompt, then lays out
 * the rows through InitList, which can be called again for another machine or unit.
 * OnSimulationMessage picks the row from the message code and formats the value with the unit flag
 * and diameter factor that InitList stored. Rows are addressed by their fixed position, so the
 * label table and the row constants must agree. The rapid flag and the list's text colour are
 * changed together in SetRapid.
 */
#include "simulation/ui/CTAVOSimulationPage.h"

#include <QBrush>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <strings.h>

#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"

namespace simulation {

namespace detail_ctavosimulationpage {

// `format` must hold one floating-point conversion followed by one %s, in that order. For example
// "%.4f    %s" with 12.5 and "mm" gives "12.5000    mm"; callers without a unit pass an empty one.
// Text beyond 95 characters is cut off by snprintf.
std::string Format(const char* format, double value, const char* unit)
{
    char text[96];
    std::snprintf(text, sizeof text, format, value, unit);
    return text;
}

// The control id in decimal serves as the Qt object name, so a widget can be looked up by its id.
QString IdName(int id) { return QString::number(id); }

}  // namespace detail_ctavosimulationpage

CTAVOSimulationPage::CTAVOSimulationPage(QWidget* parent) : QWidget(parent)
{
    using namespace detail_ctavosimulationpage;
    setObjectName(IdName(IDD));
    auto* layout = new QVBoxLayout(this);
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(IdName(IDC_LIST));
    m_pList->setRootIsDecorated(false);
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({QStringLiteral("Parameter"),
                              QString::fromStdString(platform::LoadString(25093))});
    // "Parameter" takes half the list, "Value" six tenths of that half.
    platform::ShowGridLines(*m_pList);
    platform::KeepColumnShares(*m_pList, {50, 30});
    layout->addWidget(m_pList, 1);
    auto* row = new QHBoxLayout;
    m_pAutoRefresh = new QCheckBox(QStringLiteral("&Auto refresh"), this);
    m_pAutoRefresh->setObjectName(IdName(IDC_AUTO_REFRESH));
    m_pAutoRefresh->setChecked(true);
    m_pSettings = new QPushButton(QStringLiteral("&Settings"), this);
    m_pSettings->setObjectName(IdName(IDC_SETTINGS));
    m_pSettings->setFixedWidth(90);
    row->addWidget(m_pAutoRefresh, 1);
    row->addWidget(m_pSettings);
    layout->addLayout(row);
    m_pHighlightNC = new QCheckBox(QStringLiteral("Highlight NC program during simulation"), this);
    m_pHighlightNC->setObjectName(IdName(IDC_HIGHLIGHT_NC));
    layout->addWidget(m_pHighlightNC);
    // The space bar steps the run: a click on a switch of the page leaves
    // the keyboard where it was, so the next space steps instead of
    // toggling the switch.
    for (QWidget* control : {static_cast<QWidget*>(m_pAutoRefresh), static_cast<QWidget*>(m_pHighlightNC),
                             static_cast<QWidget*>(m_pSettings)})
        control->setFocusPolicy(Qt::NoFocus);
    m_pPrompt = new QLabel(this);
    m_pPrompt->setObjectName(IdName(IDC_PROMPT));
    m_pPrompt->setStyleSheet(QStringLiteral("color: blue"));
    // Wrapped to the page's width: on one line the prompt widened the pane
    // that shows the page, which kept that width after the run.
    m_pPrompt->setWordWrap(true);
    layout->addWidget(m_pPrompt);
    // The handler is read at the click, so it may be set after construction; without one the click
    // does nothing.
    connect(m_pSettings, &QPushButton::clicked, this, [this] {
        if (m_settings)
            m_settings();
    });
    // No list-init handler can be set yet, so this call only lays out blank metric rows. The
    // handler runs with a later InitList.
    InitList(std::string(), 0, 2.0);
}

void CTAVOSimulationPage::InitList(const std::string& machineName, int inch, double diameterFactor)
{
    // Units are stored before the handler at the end runs, because fields that arrive in answer to
    // it are formatted with them. Values already shown are not converted; the rows are rebuilt
    // instead.
    m_inch = inch;
    m_diameterFactor = diameterFactor;
    m_pList->clear();
    // The order must match the row constants: "Tool number" is entry 2, kRowToolNumber. Empty
    // labels at 1, 5 and 13 are spacers that keep the later rows in place.
    static const char* const kLabels[kRowCount] = {
        "Machine name", "", "Tool number", "Tool name", "Tool diameter", "", "Motion",
        "X coord", "Z coord", "Spindle speed", "Cutting speed", "Feed rate", "Spindle status", ""};
    for (const char* label : kLabels)
        new QTreeWidgetItem(m_pList, {QString::fromUtf8(label), QString()});
    SetValue(kRowMachine, machineName);
    // Needs the new items to exist, since the colour is set on each item; it also drops a rapid
    // left over from the previous rows.
    SetRapid(false);
    // Runs last, so that values it brings in find their rows and are not cleared again.
    if (m_listInit)
        m_listInit();
}

void CTAVOSimulationPage::ShowMachineName(const std::string& name) { SetValue(kRowMachine, name); }

std::string CTAVOSimulationPage::LabelText(int row) const
{
    // A row outside the list gives a null item, which is answered with an empty string.
    const QTreeWidgetItem* item = m_pList->topLevelItem(row);
    return item ? item->text(0).toStdString() : std::string();
}

std::string CTAVOSimulationPage::ValueText(int row) const
{
    const QTreeWidgetItem* item = m_pList->topLevelItem(row);
    return item ? item->text(1).toStdString() : std::string();
}

void CTAVOSimulationPage::SetValue(int row, const std::string& text)
{
    if (QTreeWidgetItem* item = m_pList->topLevelItem(row))
        item->setText(1, QString::fromStdString(text));
}

void CTAVOSimulationPage::SetRapid(bool rapid)
{
    m_rapid = rapid;
    // Leaving a rapid goes back to the palette's text colour rather than a fixed black, so the
    // list follows the colour scheme.
    const QBrush brush = rapid ? QBrush(Qt::red) : m_pList->palette().text();
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        for (int column = 0; column < 2; ++column)
            m_pList->topLevelItem(i)->setForeground(column, brush);
}

void CTAVOSimulationPage::SetContinuePrompt(bool on)
{
    m_pPrompt->setText(on ? QString::fromStdString(platform::LoadString(50177)) : QString());
}

void CTAVOSimulationPage::OnSimulationMessage(const SimulationInfo& info)
{
    // Has this meaning only for SIM_INFO_RESET; other codes use the number for the size kind, the
    // feed unit or the spindle state.
    const bool running = info.number != 0;
    using namespace detail_ctavosimulationpage;
    const std::string rapid = platform::LoadString(25514);
    // A rapid is recognised by its motion text, compared without regard to case with string 25514.
    // The sender's text must therefore match that table entry.
    const bool isRapid = !info.text.empty() && strcasecmp(info.text.c_str(), rapid.c_str()) == 0;
    // Only a position with a motion text that is not a rapid ends the red; tool, feed or spindle
    // fields arriving in between leave it.
    if (!isRapid && m_rapid && info.code == SIM_INFO_POSITION && !info.text.empty())
        SetRapid(false);
    switch (info.code) {
    case SIM_INFO_NC_TOOL:
        SetValue(kRowToolNumber, info.text);
        break;
    case SIM_INFO_TOOL_ID:
        SetValue(kRowToolName, info.text);
        break;
    case SIM_INFO_CUTTER_SIZE: {
        static const char* const kSizeLabels[4] = {"Tool diameter", "Nose radius", "Tool tip width",
                                                   "Thread angle"};
        // Kinds 1 to 4 index the labels from 0, so kind 3 shows "Tool tip width". The row's label
        // changes with the value, and kind 4 is an angle, shown in degrees whatever the length
        // unit.
        const int kind = info.number;
        if (QTreeWidgetItem* item = m_pList->topLevelItem(kRowToolSize))
            item->setText(0, QString::fromUtf8(kind >= 1 && kind <= 4 ? kSizeLabels[kind - 1] : "VARNE_SIM"));
        SetValue(kRowToolSize, Format("%.4f    %s", info.value1, kind == 4 ? "deg" : m_inch ? "inch" : "mm"));
        break;
    }
    case SIM_INFO_POSITION:
        // Without a motion text the whole message is ignored, and the coordinates stay as they
        // were.
        if (info.text.empty())
            break;
        if (isRapid)
            SetRapid(true);
        SetValue(kRowMotion, info.text);
        // The list's X is the radial coordinate, taken from the point's y, and Z is taken from its
        // x. With factor 2, y = 12.5 shows as 25.0000.
        SetValue(kRowX, Format("%.4f%s", info.point.y * m_diameterFactor, ""));
        SetValue(kRowZ, Format("%.4f%s", info.point.x, ""));
        break;
    case SIM_INFO_SPINDLE:
        // A zero speed keeps the last spindle value, while the cutting speed row is rewritten by
        // every spindle message.
        if (info.value1 != 0.0)
            SetValue(kRowSpindle, Format("%.4f    %s", info.value1, "rpm"));
        // No cutting speed (a fixed speed gives none) leaves the row empty.
        SetValue(kRowCuttingSpeed, !(info.value2 > 0.0) ? std::string()
                                                      : Format("%.4f    %s", info.value2,
                                                               m_inch ? "inch/min" : "m/min"));
        break;
    case SIM_INFO_FEED:
        // A nonzero number means feed per minute, zero feed per revolution: 0.2 with number 0 in
        // metric shows "0.2000    mm/rev".
        SetValue(kRowFeed, Format("%.4f    %s", info.value1,
                                  info.number != 0 ? (m_inch ? "inch/min" : "mm/min")
                                                   : (m_inch ? "inch/rev" : "mm/rev")));
        break;
    // shellc: the spindle state (the miscellaneous functions 4 to 6 as 0 to 2).
    case SIM_INFO_COOLANT:
        SetValue(kRowSpindleState, info.number == 0 ? "CW" : info.number == 2 ? "STOP" : "CCW");
        break;
    case SIM_INFO_RESET:
        m_pSettings->setEnabled(!running);
        if (running) {
            SetValue(kRowToolNumber, std::string());
            SetValue(kRowToolName, std::string());
            // Motion, row 6, is not in this list and keeps its text until the next position. When
            // a run ends nothing is blanked, so its last values stay readable.
            for (int row : {4, 5, 7, 8, 9, 10, 11, 12, 13})
                SetValue(row, " ");
        }
        break;
    default:
        break;
    }
}

}  // namespace simulation
