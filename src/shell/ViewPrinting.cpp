// Printing of the drawing: the page shows the printed area of the drawing
// mapped in doubles onto the paper; the entities draw in logical units of
// the drawing times the print factor, which is lowered for drawings so
// large that their logical units would leave the integer range.
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "platform/ui/QPainterDeviceContext.h"
#include "platform/ui/ViewSheet.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"
#include "shell/CPageSetupDlg.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "shell/ViewDrawingTools.h"
#include "shell/model/ShellRules.h"

namespace detail_ViewPrinting {

// The largest logical coordinate the entities may produce.
constexpr double kLogicalLimit = 1.0e9;

// Area 1 takes the window limits, area 2 the extents of the drawing, and other values the part of
// the world the view shows now. Area 2 without a document also falls back to the shown window.
shellrules::WorldWindow AreaToPrint(CTAVOView& view)
{
    shellrules::WorldWindow area;
    if (view.m_nPrintArea == 1) {
        double zmin = 0.0, zmax = 0.0;
        view.GetWindowLimits(area.x1, area.y1, zmin, area.x2, area.y2, zmax);
    } else if (view.m_nPrintArea == 2 && view.GetDocument()) {
        view.GetDocument()->Job().Drawing().GetExtents(area.x2, area.y2, area.x1, area.y1, 1);
    } else {
        view.GetWorldWindow(&area.x1, &area.y1, &area.x2, &area.y2);
    }
    return area;
}

// Sets a coarser working tolerance while the page is drawn, when needed.
class PrintTolerance {
public:
    // The old tolerance is saved before anything is changed, and it is made coarser only when
    // needed. With a tolerance of 0.001 and a farthest coordinate of 2,000,000, the quotient 2e9
    // exceeds the limit, so the tolerance becomes 0.002 and that coordinate prints as 1e9, which
    // fits an int.
    explicit PrintTolerance(const shellrules::WorldWindow& r) : saved_(GetGeometryTolerance())
    {
        // The largest distance from zero counts, not the width of the area: a small part drawn far
        // from the origin gives large logical units too.
        const double reach = std::max({std::fabs(r.x1), std::fabs(r.x2), std::fabs(r.y1), std::fabs(r.y2)});
        if (reach / saved_ > kLogicalLimit)
            SetGeometryTolerance(reach / kLogicalLimit);
    }
    // The tolerance is global to the geometry code, so it is put back on whichever way the scope
    // is left.
    ~PrintTolerance() { SetGeometryTolerance(saved_); }
    // A copy would set the saved tolerance a second time when it is destroyed, perhaps in the
    // middle of a later print.
    PrintTolerance(const PrintTolerance&) = delete;
    PrintTolerance& operator=(const PrintTolerance&) = delete;

private:
    double saved_;
};

}  // namespace detail_ViewPrinting

// Draws one page on a painter that is already begun; the printer, the preview and the PDF file all
// come through here. The page size in millimetres serves to find the printed area, while the
// mapping uses the device's size in pixels.
void CTAVOView::PrintDrawing(QPainter& painter, double pageWidthMm, double pageHeightMm)
{
    using namespace detail_ViewPrinting;
    const shellrules::WorldWindow rect =
        shellrules::PrintedArea(m_nPrintScale, AreaToPrint(*this), pageWidthMm, pageHeightMm, m_dDrawingUnits);
    // This object must come before k, which reads the tolerance it may have changed, and it has to
    // live to the end of the method so that the entities draw with the same tolerance.
    const PrintTolerance tolerance(rect);
    const double k = 1.0 / GetGeometryTolerance();
    const double w = painter.device()->width();
    const double h = painter.device()->height();
    const shellrules::PageMapping map = shellrules::MapToPage(rect, w, h);
    // The transform set next gives x = originX + (X - x1) * scale, and y counted up from the
    // bottom of the page. With x1 = 10, scale = 5, originX = 20 and k = 1000, the point X = 12 is
    // drawn as 12000 and lands at 60 + 20 - 50 = 30. The caller's own transform returns with
    // restore().
    painter.save();
    // Logical units (drawing units times k) to device pixels, y upwards.
    painter.setTransform(QTransform(map.scale / k, 0.0, 0.0, -map.scale / k, map.originX - rect.x1 * map.scale,
                                    h - map.originY + rect.y1 * map.scale));
    platform::QPainterDeviceContext dc(painter);
    // Rounds to the nearest logical unit. Inside the printed area the result stays in the int
    // range because of PrintTolerance.
    const auto L = [k](double v) { return static_cast<int>(std::lround(v * k)); };
    // Frame 1 is drawn with the pen the device context has, frame 2 with a dotted one. A pen is
    // swapped only for frame 2, so only then is there an old one to select again.
    if (m_nPrintFrame == 1 || m_nPrintFrame == 2) {
        const platform::Pen old =
            m_nPrintFrame == 2 ? dc.SelectPen(platform::Pen{platform::PS_DOT, 0, 0}) : platform::Pen{};
        dc.MoveTo(L(rect.x1), L(rect.y1));
        dc.LineTo(L(rect.x1), L(rect.y2));
        dc.LineTo(L(rect.x2), L(rect.y2));
        dc.LineTo(L(rect.x2), L(rect.y1));
        dc.LineTo(L(rect.x1), L(rect.y1));
        if (m_nPrintFrame == 2)
            dc.SelectPen(old);
    }
    dc.SetBkMode(platform::TRANSPARENT);
    if (m_bAxis == 1) {
        const platform::Pen old = dc.SelectPen(platform::Pen{platform::PS_DASHDOT, 0, 0});
        // The axes run through the origin and reach at least 1000 drawing units each way, further
        // where the area does: an area from -50 to 2500 in x gives a line from -1000 to 2500.
        dc.MoveTo(0, L(std::min(rect.y1, -1000.0)));
        dc.LineTo(0, L(std::max(rect.y2, 1000.0)));
        dc.MoveTo(L(std::min(rect.x1, -1000.0)), 0);
        dc.LineTo(L(std::max(rect.x2, 1000.0)), 0);
        dc.SelectPen(old);
    }
    // In the Toolpath mode the page carries just the frame and the axes; the drawing is left out.
    if (CTAVODoc* doc = GetDocument(); doc && m_nWorkingMode != cmd::kModeToolpath) {
        CEntityList& drawing = doc->Job().Drawing();
        CClipRecord clip;
        clip.dc = &dc;
        // The clip bounds are compared in logical units, hence the factor k, the same as in L but
        // without rounding.
        clip.left = rect.x1 * k;
        clip.right = rect.x2 * k;
        clip.bottom = rect.y1 * k;
        clip.top = rect.y2 * k;
        // The type filter belongs to the drawing, which the screen uses as well. It is narrowed
        // for the Machining mode and must be put back, or the view would go on with the print's
        // filter.
        const unsigned filter = drawing.GetTypeFilter();
        if (m_nWorkingMode == cmd::kModeMachining)
            drawing.SetTypeFilter(0x17C00);
        drawing.DrawAllClipped(clip, 1);
        drawing.SetTypeFilter(filter);
        PrintShownOperation(dc);  // modes: the operation selected in the operation tree
    }
    painter.restore();
}

// Writes a single A4 landscape page without margins, so the page is the full 297 x 210 mm. The
// printer and paper chosen in the page setup play no part here, but the print area, scale and
// frame do.
bool CTAVOView::PrintToPdf(const std::string& path)
{
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    QPainter painter;
    // Fails when the file cannot be opened for writing. The layout and resolution are set before
    // this point so that they hold for the first page.
    if (!painter.begin(&writer))
        return false;
    const QRectF page = writer.pageLayout().paintRect(QPageLayout::Millimeter);
    PrintDrawing(painter, page.width(), page.height());
    // Ending the painter finishes the file, and its result is what the caller gets.
    return painter.end();
}

void CTAVOView::OnFilePrint()
{
    // layout: while the tool layout sheet is shown, the sheet is printed.
    if (CViewSheet* sheet = ShownSheet()) {
        sheet->Print(Context(), 1);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The page setup is applied before the dialog opens, so the dialog starts from it; what the
    // user changes there goes into this printer object and not into the view's members.
    ApplyPageSetup(printer);
    QPrintDialog dialog(&printer, this);
    if (drawtools::RunModalQDialog(dialog) != platform::IDOK)
        return;
    PrintOnPrinter(printer);
}

void CTAVOView::PrintOnPrinter(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The page is read from the printer after the dialog, so it is the paper finally chosen. If
    // the painter cannot begin, nothing is printed and nothing is reported.
    const QRectF page = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    PrintDrawing(painter, page.width(), page.height());
    painter.end();
}

void CTAVOView::OnPrintPreview()
{
    // layout: while the tool layout sheet is shown, the sheet is previewed.
    if (CViewSheet* sheet = ShownSheet()) {
        sheet->Print(Context(), 2);
        return;
    }
    // Without a default printer in the system the preview stops here with a message, before the
    // current command is touched.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        platform::ShowMessageId(40845, platform::MB_OK);
        return;
    }
    // The preview stands as the current command while its dialog runs, and the interrupted
    // command's number is put back afterwards.
    const int command = m_nCurrentCommand;
    m_nCurrentCommand = cmd::kFilePrintPreview;
    QPrinter printer(QPrinter::HighResolution);
    ApplyPageSetup(printer);
    QPrintPreviewDialog preview(&printer, this);
    // The dialog asks for the page again when its layout changes, so the size is read from the
    // printer it passes in rather than once beforehand.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QPainter painter(p);
        const QRectF page = p->pageLayout().paintRect(QPageLayout::Millimeter);
        PrintDrawing(painter, page.width(), page.height());
    });
    drawtools::RunModalQDialog(preview);
    m_nCurrentCommand = command;
    Invalidate();
}

// An empty name leaves the system's printer, and a paper size that is not positive in both
// directions leaves the printer's own paper. The orientation is set in either case: 1 is portrait,
// other values are landscape.
void CTAVOView::ApplyPageSetup(QPrinter& printer) const
{
    if (!m_strPrinterName.empty())
        printer.setPrinterName(QString::fromStdString(m_strPrinterName));
    if (m_dPaperWidthMm > 0.0 && m_dPaperHeightMm > 0.0)
        printer.setPageSize(QPageSize(QSizeF(m_dPaperWidthMm, m_dPaperHeightMm), QPageSize::Millimeter));
    printer.setPageOrientation(m_nPageOrientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

// The dialog works on copies of the view's print settings, which come back only on OK; the printer
// choice goes its own way through the callback.
void CTAVOView::OnPrintSetup()
{
    CPageSetupDlg dialog(this);
    dialog.m_nArea = m_nPrintArea;
    dialog.m_nScaleId = m_nPrintScale;
    dialog.m_dPlotUnits = m_dPlotUnits;
    dialog.m_dDrawingUnits = m_dDrawingUnits;
    CTAVODoc* doc = GetDocument();
    dialog.m_bInch = doc != nullptr && doc->Job().WorkSetUp().m_nUnits == 1;
    double xmin = 0.0, ymin = 0.0, zmin = 0.0, xmax = 0.0, ymax = 0.0, zmax = 0.0;
    // The same variables serve twice, so the display width has to be taken before GetWindowLimits
    // overwrites them.
    GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
    dialog.m_dDisplayWidth = xmax - xmin;
    GetWindowLimits(xmin, ymin, zmin, xmax, ymax, zmax);
    dialog.m_dLimitsWidth = xmax - xmin;
    // The printer chosen in the dialog is the program's from then on, OK
    // or not.
    dialog.onPrinterChosen = [this](const CPageSetupDlg::PrinterChoice& choice) {
        m_strPrinterName = choice.printerName;
        m_nPageOrientation = choice.orientation;
        m_dPaperWidthMm = choice.paperWidthMm;
        m_dPaperHeightMm = choice.paperHeightMm;
        std::copy(std::begin(choice.minimumMargins), std::end(choice.minimumMargins), m_nMinimumMargins);
    };
    if (dialog.DoModal() != platform::IDOK)
        return;
    m_nPrintArea = dialog.m_nArea;
    m_nPrintScale = dialog.m_nScaleId;
    m_dPlotUnits = dialog.m_dPlotUnits;
    m_dDrawingUnits = dialog.m_dDrawingUnits;
    // The text is made from the scale just taken over, while the dialog that knows the wording
    // still exists.
    m_strPrintScale = dialog.ScaleText(m_nPrintScale);
}
