/*
 * Prints the drawing at once, without asking for a printer. DefaultPrinter takes the printer from
 * the replaceable source or, if none is set, from the system; the view then applies its page setup
 * and prints.
 */
#include "shell/PrintWithoutDialog.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/base/MessageService.h"
#include "shell/CTAVOView.h"

namespace detail_PrintWithoutDialog {

printdirect::PrinterSource& Source()
{
    // Constructed on first use, so a source can be set at any point of the start-up.
    static printdirect::PrinterSource source;
    return source;
}

std::unique_ptr<QPrinter> SystemDefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Landscape);
    return printer;
}

}  // namespace detail_PrintWithoutDialog

namespace printdirect {

void SetDefaultPrinterSource(PrinterSource source) { detail_PrintWithoutDialog::Source() = std::move(source); }

std::unique_ptr<QPrinter> DefaultPrinter()
{
    namespace d = detail_PrintWithoutDialog;
    // Only an unset source falls back to the system; a set source that returns null means no
    // printer.
    return d::Source() ? d::Source()() : d::SystemDefaultPrinter();
}

void OnFilePrintDirect(CTAVOView& view)
{
    const std::unique_ptr<QPrinter> printer = DefaultPrinter();
    if (!printer) {
        platform::ShowMessageId(40845, platform::MB_OK);
        return;
    }
    view.ApplyPageSetup(*printer);
    view.PrintOnPrinter(*printer);
}

}  // namespace printdirect
