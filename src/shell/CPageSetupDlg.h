#pragma once
// 'Page setup': the area to print, the scale from its list (or a custom
// ratio of plot units to drawing units), and through its Page setup button
// the printer, the paper, the margins and the orientation. The view copies
// its print settings in and takes them back on OK.
#include <QDialog>

#include <functional>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;

class CPageSetupDlg : public QDialog {
public:
    enum : int {
        IDC_SCALE = 6829,
        IDC_PLOT_UNITS = 7122,
        IDC_DRAWING_UNITS = 6830,
        IDC_DISPLAY = 6834,
        IDC_LIMITS = 7095,
        IDC_EXTENTS = 6879,
        IDC_PRINTABLE_AREA = 7184,
        IDC_PAGE_SETUP = 6840
    };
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
    // Set by the caller: the document's unit (millimetres or inches), and
    // the drawing widths "Scale to fit" fits for the areas Display (the
    // view's world window) and Limits (its window limits).
    bool m_bInch = false;
    double m_dDisplayWidth = 0.0;
    double m_dLimitsWidth = 0.0;
    // Thousandths of an inch: the margins (left, top, right, bottom) and
    // the paper (A4 landscape until the Page setup button chooses another);
    // the dialog's own, not handed back.
    int m_nMargins[4] = {235, 166, 166, 213};
    int m_nPaperWidth = 11692;
    int m_nPaperHeight = 8267;

    // What the Page setup button chose, for the view at once: the printer
    // (it becomes the program's printer), its page orientation (1 portrait,
    // 2 landscape) and its smallest margins (thousandths of an inch).
    struct PrinterChoice {
        std::string printerName;
        int orientation = 2;
        double paperWidthMm = 0.0;
        double paperHeightMm = 0.0;
        int minimumMargins[4] = {0, 0, 0, 0};
    };
    std::function<void(const PrinterChoice&)> onPrinterChosen;
    // Runs the printer's page setup dialog; false when cancelled (tests
    // answer it themselves).
    std::function<bool(QPrinter&)> runPageSetup;

    // Applies a choice of the scale list (tests choose without the popup).
    void ChooseScale(int scaleId);
    // A click of an area radio button (0 Display, 1 Limits, 2 Extents).
    void ChooseArea(int area);
    // The Page setup button.
    void OnPageSetup();
    void TakeValues();
    QComboBox* ScaleList() const { return m_pScale; }
    QLineEdit* PlotUnitsField() const { return m_pPlot; }
    QLineEdit* DrawingUnitsField() const { return m_pDrawing; }
    QLabel* PrintableAreaText() const { return m_pPrintable; }
    // The printable area as the static shows it ("286.79 x 200.36 mm").
    std::string PrintableArea() const;
    // The ratio "Scale to fit" writes into the drawing units for an area.
    double FitRatio(int area) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyEnableRules();
    void WriteFitRatio(int area);
    // A write of a units field that the change notification lets pass.
    void GuardedWrite(QLineEdit* field, const QString& text);
    void OnUnitsChanged();
    double PrintableWidth() const;

    QButtonGroup* m_pArea = nullptr;
    QComboBox* m_pScale = nullptr;
    QLineEdit* m_pPlot = nullptr;
    QLineEdit* m_pDrawing = nullptr;
    QLabel* m_pPrintable = nullptr;
    int m_nEditGuard = 1;
};
