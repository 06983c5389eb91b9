/*
 * Runs the dialog that sets what a print covers, at which scale and on which printable area.
 * Showing it fills the controls from the members, so a caller sets those before the modal run and
 * reads them back after OK. Area and units stay in the controls until OK copies them, whereas a
 * chosen scale, and paper and margins from the system page setup, go into the members at once.
 * Program writes and user edits of the unit fields raise the same signal, so a shared guard flag
 * tells them apart.
 */
#include "shell/CPageSetupDlg.h"

#include "platform/ui/HelpWindow.h"

#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>

#include "platform/ui/GroupCaption.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPalette>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "shell/PrintWithoutDialog.h"
#include "shell/ViewDrawingTools.h"

namespace detail_CPageSetupDlg {

constexpr int kCustom = 53037;
// Both ids must match the first two rows of the table below, which repeats them as plain numbers.
constexpr int kScaleToFit = 53038;

struct Scale {
    int id;
    const char* text;
    double drawingUnits;
};
// Row order matters: other code selects entry 0 for "Custom" and falls back to entry 1 for "Scale
// to fit". A value of 0.0 marks a row without a fixed ratio; the others give drawing units per
// plotted unit, so "1:4" is 4.0 and "4:1" is 0.25.
const Scale kScales[] = {{53037, "Custom", 0.0}, {53038, "Scale to fit", 0.0}, {53039, "1:1", 1.0},
                         {53040, "1:2", 2.0},    {53041, "1:4", 4.0},           {53042, "1:8", 8.0},
                         {53043, "1:10", 10.0},  {53044, "1:16", 16.0},         {53045, "1:20", 20.0},
                         {53046, "1:30", 30.0},  {53047, "2:1", 0.5},           {53048, "4:1", 0.25},
                         {53049, "8:1", 0.125},  {53050, "10:1", 0.1}};

QString Number(double v) { return QString::fromStdString(platform::FormatDouble(v, "%.2lf")); }

// Rounds to the nearest thousandth instead of cutting off, so 0.1667 inch becomes 167, not 166.
int Thousandths(double inches) { return static_cast<int>(std::lround(inches * 1000.0)); }

QGroupBox* BlueGroup(const char* title, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    platform::ColourGroupCaption(*box, QColor(0, 0, 255), *parent);
    return box;
}

// The dialog works on the caller's printer itself, so after OK the chosen layout is read back from
// that object.
bool RunSystemPageSetup(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return drawtools::RunModalQDialog(dialog) == platform::IDOK;
}

}  // namespace detail_CPageSetupDlg

CPageSetupDlg::CPageSetupDlg(QWidget* parent) : QDialog(parent)
{
    namespace d = detail_CPageSetupDlg;
    setWindowTitle(QStringLiteral("Page setup"));
    platform::HelpOnF1(*this, 0x20CE9);
    auto* layout = new QVBoxLayout(this);
    auto* areaBox = d::BlueGroup("Area to print", this);
    areaBox->setObjectName(QStringLiteral("6827"));
    auto* areaLayout = new QVBoxLayout(areaBox);
    m_pArea = new QButtonGroup(this);
    const char* areas[] = {"Display", "Limits", "Extents"};
    // The button ids 0 to 2 are the area numbers that FitRatio and ChooseArea test for.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(areas[i]), areaBox);
        m_pArea->addButton(radio, i);
        areaLayout->addWidget(radio);
    }
    layout->addWidget(areaBox);
    auto* scaleBox = d::BlueGroup("Scale", this);
    scaleBox->setObjectName(QStringLiteral("6828"));
    auto* form = new QFormLayout(scaleBox);
    m_pScale = new QComboBox(scaleBox);
    for (const auto& s : d::kScales)
        m_pScale->addItem(QString::fromLatin1(s.text), s.id);
    m_pPlot = new QLineEdit(scaleBox);
    m_pDrawing = new QLineEdit(scaleBox);
    form->addRow(QStringLiteral("Scale"), m_pScale);
    form->addRow(QStringLiteral("Plot units"), m_pPlot);
    form->addRow(QStringLiteral("Drawing units"), m_pDrawing);
    layout->addWidget(scaleBox);
    auto* paperRow = new QHBoxLayout;
    m_pPrintable = new QLabel(this);
    m_pPrintable->setObjectName(QStringLiteral("printableArea"));
    auto* pageSetup = new QPushButton(QStringLiteral("Page setup..."), this);
    pageSetup->setObjectName(QStringLiteral("pageSetup"));
    paperRow->addWidget(new QLabel(QStringLiteral("Printable area"), this));
    paperRow->addWidget(m_pPrintable, 1);
    paperRow->addWidget(pageSetup);
    layout->addLayout(paperRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // The values are copied before accept() ends the modal run, so the caller finds them in the
    // members.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        TakeValues();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // activated fires for a user's choice alone, so the setCurrentIndex calls elsewhere do not
    // come back into ChooseScale.
    connect(m_pScale, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ChooseScale(m_pScale->itemData(index).toInt()); });
    connect(m_pArea, &QButtonGroup::idClicked, this, [this](int area) { ChooseArea(area); });
    connect(m_pPlot, &QLineEdit::textChanged, this, [this] { OnUnitsChanged(); });
    connect(m_pDrawing, &QLineEdit::textChanged, this, [this] { OnUnitsChanged(); });
    connect(pageSetup, &QPushButton::clicked, this, [this] { OnPageSetup(); });
}

std::string CPageSetupDlg::ScaleText(int scaleId)
{
    for (const auto& s : detail_CPageSetupDlg::kScales)
        if (s.id == scaleId)
            return s.text;
    return std::string();
}

// Gives 0.0 for "Custom", "Scale to fit" and an unknown id alike; callers take that as no fixed
// ratio.
double CPageSetupDlg::ScaleDrawingUnits(int scaleId)
{
    for (const auto& s : detail_CPageSetupDlg::kScales)
        if (s.id == scaleId)
            return s.drawingUnits;
    return 0.0;
}

// Paper and margins are kept in thousandths of an inch, margins in the order left, top, right,
// bottom. A width of 11000 with side margins of 500 gives 10 inches, or 254 mm.
double CPageSetupDlg::PrintableWidth() const
{
    const double inches = (m_nPaperWidth - m_nMargins[0] - m_nMargins[2]) / 1000.0;
    return m_bInch ? inches : inches * 25.4;
}

std::string CPageSetupDlg::PrintableArea() const
{
    // "%.2lf x %.2lf mm" (or inches), written in the C locale.
    double height = (m_nPaperHeight - m_nMargins[1] - m_nMargins[3]) / 1000.0;
    if (!m_bInch)
        height *= 25.4;
    return platform::FormatDouble(PrintableWidth(), "%.2lf") + " x " + platform::FormatDouble(height, "%.2lf") +
           (m_bInch ? " inches" : " mm");
}

// Drawing units per unit of printable width, in the unit shown; height plays no part. A display
// 508 wide on 254 mm gives 2. Area 2 divides the paper by itself and gives 1, and paper with no
// printable width also gives 1, which avoids dividing by zero.
double CPageSetupDlg::FitRatio(int area) const
{
    const double paper = PrintableWidth();
    if (paper <= 0.0)
        return 1.0;
    const double drawing = area == 0 ? m_dDisplayWidth : area == 1 ? m_dLimitsWidth : paper;
    return drawing / paper;
}

// With the guard at 0, the textChanged raised inside setText does not switch the list to "Custom".
// That signal sets the guard to 1, and setText raises none when the text is unchanged, so the last
// line brings both cases back to 0.
void CPageSetupDlg::GuardedWrite(QLineEdit* field, const QString& text)
{
    m_nEditGuard = 0;
    field->setText(text);
    m_nEditGuard = 0;
}

void CPageSetupDlg::OnUnitsChanged()
{
    // A change the dialog did not guard makes the scale a custom one (the
    // scale id stays); a guarded one only arms the guard again.
    if (m_nEditGuard == 1) {
        if (m_nScaleId != detail_CPageSetupDlg::kCustom)
            m_pScale->setCurrentIndex(0);
    } else {
        m_nEditGuard = 1;
    }
}

void CPageSetupDlg::WriteFitRatio(int area)
{
    GuardedWrite(m_pDrawing, detail_CPageSetupDlg::Number(FitRatio(area)));
    GuardedWrite(m_pPlot, QStringLiteral("1"));
}

void CPageSetupDlg::showEvent(QShowEvent* event)
{
    namespace d = detail_CPageSetupDlg;
    if (QAbstractButton* radio = m_pArea->button(m_nArea))
        radio->setChecked(true);
    // With the guard at 1, the plain setText calls below count as edits and may move the list to
    // entry 0. The list is therefore set last, from m_nScaleId, which those edits leave alone.
    m_nEditGuard = 1;
    m_pPrintable->setText(QString::fromStdString(PrintableArea()));
    if (m_nScaleId == d::kScaleToFit) {
        WriteFitRatio(m_nArea);
    } else {
        m_pPlot->setText(d::Number(m_dPlotUnits));
        m_pDrawing->setText(d::Number(m_dDrawingUnits));
    }
    ApplyEnableRules();
    // The writes above may have shown "Custom": the list shows the scale.
    const int index = m_pScale->findData(m_nScaleId);
    m_pScale->setCurrentIndex(index < 0 ? 1 : index);
    QDialog::showEvent(event);
}

// "Custom" matches neither branch below, so the fields keep their text as a starting point and
// merely become editable. For "2:1" the fields get 1 and 0.5; "%g" also keeps 0.125 whole, which
// two decimals would not.
void CPageSetupDlg::ChooseScale(int scaleId)
{
    namespace d = detail_CPageSetupDlg;
    m_nScaleId = scaleId;
    const int index = m_pScale->findData(scaleId);
    if (index >= 0)
        m_pScale->setCurrentIndex(index);
    const double units = ScaleDrawingUnits(scaleId);
    if (units > 0.0) {
        // A fixed scale writes its ratio as the list names it: 1 and 2 for "1:2".
        GuardedWrite(m_pPlot, QStringLiteral("1"));
        GuardedWrite(m_pDrawing, QString::fromStdString(platform::FormatDouble(units, "%g")));
    } else if (scaleId == d::kScaleToFit) {
        WriteFitRatio(std::max(0, m_pArea->checkedId()));
    }
    ApplyEnableRules();
}

void CPageSetupDlg::ChooseArea(int area)
{
    if (QAbstractButton* radio = m_pArea->button(area))
        radio->setChecked(true);
    // Extents writes 1 to 1 whatever the scale. m_nArea is not touched here; TakeValues reads the
    // checked button on OK.
    if (area == 2) {
        GuardedWrite(m_pPlot, QStringLiteral("1"));
        GuardedWrite(m_pDrawing, QStringLiteral("1"));
    } else if (m_nScaleId == detail_CPageSetupDlg::kScaleToFit) {
        WriteFitRatio(area);
    }
}

void CPageSetupDlg::OnPageSetup()
{
    namespace d = detail_CPageSetupDlg;
    const std::unique_ptr<QPrinter> printer = printdirect::DefaultPrinter();
    if (!printer) {
        platform::ShowMessageId(40845, platform::MB_OK);
        return;
    }
    // A runPageSetup hook, when set, takes the place of the system dialog. A refusal from either
    // leaves the members as they were.
    const bool chosen = runPageSetup ? runPageSetup(*printer) : d::RunSystemPageSetup(*printer, this);
    if (!chosen)
        return;
    QPageLayout page = printer->pageLayout();
    // Must come before the margins and the full rectangle are read, since Thousandths expects
    // inches and the layout may be in another unit.
    page.setUnits(QPageLayout::Inch);
    PrinterChoice choice;
    choice.printerName = printer->printerName().toStdString();
    choice.orientation = page.orientation() == QPageLayout::Portrait ? 1 : 2;
    // This size ignores orientation, while fullRect below follows it. Letter in landscape reports
    // 215.9 by 279.4 mm here with orientation 2, but sets m_nPaperWidth to 11000 and
    // m_nPaperHeight to 8500.
    const QSizeF paper = page.pageSize().size(QPageSize::Millimeter);
    choice.paperWidthMm = paper.width();
    choice.paperHeightMm = paper.height();
    const QMarginsF least = page.minimumMargins();
    const int minimum[4] = {d::Thousandths(least.left()), d::Thousandths(least.top()), d::Thousandths(least.right()),
                            d::Thousandths(least.bottom())};
    std::copy(std::begin(minimum), std::end(minimum), choice.minimumMargins);
    const QMarginsF margins = page.margins();
    m_nMargins[0] = d::Thousandths(margins.left());
    m_nMargins[1] = d::Thousandths(margins.top());
    m_nMargins[2] = d::Thousandths(margins.right());
    m_nMargins[3] = d::Thousandths(margins.bottom());
    const QRectF full = page.fullRect();
    m_nPaperWidth = d::Thousandths(full.width());
    m_nPaperHeight = d::Thousandths(full.height());
    // Called after the margins and paper size are stored, so a handler that looks at the dialog
    // sees the new page.
    if (onPrinterChosen)
        onPrinterChosen(choice);
    m_pPrintable->setText(QString::fromStdString(PrintableArea()));
}

// The unit fields are open for "Custom" alone and the area buttons for "Scale to fit" alone; a
// fixed scale locks both. Call it after each change of m_nScaleId.
void CPageSetupDlg::ApplyEnableRules()
{
    const bool custom = m_nScaleId == detail_CPageSetupDlg::kCustom;
    m_pPlot->setEnabled(custom);
    m_pDrawing->setEnabled(custom);
    for (QAbstractButton* b : m_pArea->buttons())
        b->setEnabled(m_nScaleId == detail_CPageSetupDlg::kScaleToFit);
}

// Text that does not parse, or is not above 0, leaves the earlier value in place. With no button
// checked, checkedId is -1 and the area becomes 0.
void CPageSetupDlg::TakeValues()
{
    m_nArea = std::max(0, m_pArea->checkedId());
    double v = 0.0;
    if (platform::ParseDouble(m_pPlot->text().toStdString(), v) && v > 0.0)
        m_dPlotUnits = v;
    if (platform::ParseDouble(m_pDrawing->text().toStdString(), v) && v > 0.0)
        m_dDrawingUnits = v;
    // A fixed scale overrides the field, because showEvent writes two decimals and would lose part
    // of the 0.125 of "8:1".
    const double fixed = ScaleDrawingUnits(m_nScaleId);
    if (fixed > 0.0)
        m_dDrawingUnits = fixed;
}

int CPageSetupDlg::DoModal() { return drawtools::RunModalQDialog(*this); }
