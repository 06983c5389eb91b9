#pragma once
// 'Page setup': the area to print, the scale from its list (or a custom
// ratio of plot units to drawing units). The view copies its print settings
// in and takes them back on OK.
#include <QDialog>

#include <string>

class QButtonGroup;
class QComboBox;
class QLineEdit;

class CPageSetupDlg : public QDialog {
public:
    explicit CPageSetupDlg(QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    // The text of a scale id (53037 "Custom" ... 53050 "10:1"); "" when unknown.
    static std::string ScaleText(int scaleId);
    // The drawing units a fixed scale writes; 0 for "Custom" and "Scale to fit".
    static double ScaleDrawingUnits(int scaleId);

    int m_nArea = 0;
    int m_nScaleId = 53038;
    double m_dPlotUnits = 1.0;
    double m_dDrawingUnits = 1.0;

    // Applies a choice of the scale list (tests choose without the popup).
    void ChooseScale(int scaleId);
    void TakeValues();
    QComboBox* ScaleList() const { return m_pScale; }
    QLineEdit* PlotUnitsField() const { return m_pPlot; }
    QLineEdit* DrawingUnitsField() const { return m_pDrawing; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyEnableRules();
    QButtonGroup* m_pArea = nullptr;
    QComboBox* m_pScale = nullptr;
    QLineEdit* m_pPlot = nullptr;
    QLineEdit* m_pDrawing = nullptr;
};
