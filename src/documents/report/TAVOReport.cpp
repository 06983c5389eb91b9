// The report module: shows the time study sheet and the tool list of the
// working folder in a modal preview with Print and Save as PDF. Nothing
// thrown inside leaves it.
#include "documents/report/ReportDocument.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <string>

// C linkage keeps the exported names unmangled, and default visibility keeps them exported even
// when the library is built with hidden symbols.
#define TAVOREPORT_EXPORT extern "C" __attribute__((visibility("default")))

namespace detail_tavoreport {

bool WritePdf(const std::string& html, const QString& path)
{
    QPdfWriter writer(path);
    // print() lays the document out on the writer's page as it then stands, so the orientation has
    // to be set first.
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setTitle(QStringLiteral("TAVO shop document"));
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(html));
    doc.print(&writer);
    return true;
}

void Preview(const std::string& html, QWidget* parent)
{
    // The dialog lives on the stack and owns the widgets created below as its children; they are
    // deleted with it.
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Shop document"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QTextBrowser(&dialog);
    view->setHtml(QString::fromStdString(html));
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* print = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    QPushButton* pdf = buttons->addButton(QStringLiteral("Save as PDF"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    // The Close button has the reject role, so its click arrives here. Print and Save as PDF have
    // the action role and leave the dialog open.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Capturing by reference holds because exec() below does not return until the dialog has
    // closed, so the locals outlive each click.
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] {
        QPrinter printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintDialog ask(&printer, &dialog);
        if (ask.exec() == QDialog::Accepted)
            view->document()->print(&printer);
    });
    QObject::connect(pdf, &QPushButton::clicked, &dialog, [&] {
        const QString path =
            QFileDialog::getSaveFileName(&dialog, QStringLiteral("Save as PDF"), QString(), QStringLiteral("PDF (*.pdf)"));
        // The path is empty when the user cancels. The PDF is laid out afresh from html, whereas
        // Print uses the preview's own document.
        if (!path.isEmpty())
            WritePdf(html, path);
    });
    dialog.resize(1000, 700);
    dialog.exec();
}

}  // namespace detail_tavoreport

TAVOREPORT_EXPORT void TAVOReport_DisplayDocument(int kind, int inch, void* mainWindow, int applicationKind,
                                                  const char* workingFolder)
{
    (void)applicationKind;
    try {
        // Widgets need an existing application object, and a std::string cannot be made from a
        // null pointer. Without either the call returns and shows nothing.
        if (!QApplication::instance() || !workingFolder)
            return;
        std::string html, reason;
        // mainWindow must have been passed as a QWidget*, since a cast from void* checks nothing.
        // Null is allowed and gives windows without a parent.
        auto* parent = static_cast<QWidget*>(mainWindow);
        if (!report::BuildReportFromFolder(kind, inch, workingFolder, html, reason)) {
            QMessageBox::warning(parent, QStringLiteral("TAVO"), QString::fromStdString(reason));
            return;
        }
        detail_tavoreport::Preview(html, parent);
    } catch (...) {
    }
}

// What Save as PDF writes, without the preview: 1 written, 0 not.
TAVOREPORT_EXPORT int TAVOReport_SaveDocumentAsPdf(int kind, int inch, const char* workingFolder, const char* pdfPath)
{
    try {
        if (!QCoreApplication::instance() || !workingFolder || !pdfPath)
            return 0;
        std::string html, reason;
        // The reason is dropped here; the caller learns of a failure only through the 0.
        if (!report::BuildReportFromFolder(kind, inch, workingFolder, html, reason))
            return 0;
        // pdfPath is taken as UTF-8.
        return detail_tavoreport::WritePdf(html, QString::fromUtf8(pdfPath)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
