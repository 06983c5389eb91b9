#include "shell/CPageSetupDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/base/MessageService.h"
#include "shell/ViewDrawingTools.h"
#include "platform/base/Numbers.h"

namespace detail_CPageSetupDlg {

struct Scale {
    int id;
    const char* text;
    double drawingUnits;
};
const Scale kScales[] = {{53037, "Custom", 0.0}, {53038, "Scale to fit", 0.0}, {53039, "1:1", 1.0},
                         {53040, "1:2", 2.0},    {53041, "1:4", 4.0},           {53042, "1:8", 8.0},
                         {53043, "1:10", 10.0},  {53044, "1:16", 16.0},         {53045, "1:20", 20.0},
                         {53046, "1:30", 30.0},  {53047, "2:1", 0.5},           {53048, "4:1", 0.25},
                         {53049, "8:1", 0.125},  {53050, "10:1", 0.1}};

QString Number(double v) { return QString::fromStdString(platform::FormatDouble(v, "%.2lf")); }

}  // namespace detail_CPageSetupDlg

CPageSetupDlg::CPageSetupDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Page setup"));
    auto* layout = new QVBoxLayout(this);
    auto* areaBox = new QGroupBox(QStringLiteral("Area to print"), this);
    auto* areaLayout = new QVBoxLayout(areaBox);
    m_pArea = new QButtonGroup(this);
    const char* areas[] = {"Display", "Limits", "Extents"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(areas[i]), areaBox);
        m_pArea->addButton(radio, i);
        areaLayout->addWidget(radio);
    }
    layout->addWidget(areaBox);
    auto* scaleBox = new QGroupBox(QStringLiteral("Scale"), this);
    auto* form = new QFormLayout(scaleBox);
    m_pScale = new QComboBox(scaleBox);
    for (const auto& s : detail_CPageSetupDlg::kScales)
        m_pScale->addItem(QString::fromLatin1(s.text), s.id);
    m_pPlot = new QLineEdit(scaleBox);
    m_pDrawing = new QLineEdit(scaleBox);
    form->addRow(QStringLiteral("Scale"), m_pScale);
    form->addRow(QStringLiteral("Plot units"), m_pPlot);
    form->addRow(QStringLiteral("Drawing units"), m_pDrawing);
    layout->addWidget(scaleBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        TakeValues();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pScale, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ChooseScale(m_pScale->itemData(index).toInt()); });
}

std::string CPageSetupDlg::ScaleText(int scaleId)
{
    for (const auto& s : detail_CPageSetupDlg::kScales)
        if (s.id == scaleId)
            return s.text;
    return std::string();
}

double CPageSetupDlg::ScaleDrawingUnits(int scaleId)
{
    for (const auto& s : detail_CPageSetupDlg::kScales)
        if (s.id == scaleId)
            return s.drawingUnits;
    return 0.0;
}

void CPageSetupDlg::showEvent(QShowEvent* event)
{
    if (QAbstractButton* radio = m_pArea->button(m_nArea))
        radio->setChecked(true);
    const int index = m_pScale->findData(m_nScaleId);
    m_pScale->setCurrentIndex(index < 0 ? 1 : index);
    m_pPlot->setText(detail_CPageSetupDlg::Number(m_dPlotUnits));
    m_pDrawing->setText(detail_CPageSetupDlg::Number(m_dDrawingUnits));
    ApplyEnableRules();
    QDialog::showEvent(event);
}

void CPageSetupDlg::ChooseScale(int scaleId)
{
    m_nScaleId = scaleId;
    const int index = m_pScale->findData(scaleId);
    if (index >= 0)
        m_pScale->setCurrentIndex(index);
    const double units = ScaleDrawingUnits(scaleId);
    if (units > 0.0) {
        m_pPlot->setText(QStringLiteral("1"));
        m_pDrawing->setText(detail_CPageSetupDlg::Number(units));
    } else if (scaleId == 53038) {
        m_pPlot->setText(QStringLiteral("1"));
    }
    ApplyEnableRules();
}

void CPageSetupDlg::ApplyEnableRules()
{
    const bool custom = m_nScaleId == 53037;
    m_pPlot->setEnabled(custom);
    m_pDrawing->setEnabled(custom);
    for (QAbstractButton* b : m_pArea->buttons())
        b->setEnabled(m_nScaleId == 53038);
}

void CPageSetupDlg::TakeValues()
{
    m_nArea = std::max(0, m_pArea->checkedId());
    double v = 0.0;
    if (platform::ParseDouble(m_pPlot->text().toStdString(), v) && v > 0.0)
        m_dPlotUnits = v;
    if (platform::ParseDouble(m_pDrawing->text().toStdString(), v) && v > 0.0)
        m_dDrawingUnits = v;
    const double fixed = ScaleDrawingUnits(m_nScaleId);
    if (fixed > 0.0)
        m_dDrawingUnits = fixed;
}

int CPageSetupDlg::DoModal() { return drawtools::RunModalQDialog(*this); }
