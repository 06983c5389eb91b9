#pragma once
// File printing without the print dialog: the drawing goes to the default
// printer at once.
#include <functional>
#include <memory>

class CTAVOView;
class QPrinter;

namespace printdirect {

// Where the default printer comes from: null when there is none. Unset, the
// system's default printer; tests set one that writes a file.
using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;
void SetDefaultPrinterSource(PrinterSource source);
// The default printer as the source gives it; null when there is none.
std::unique_ptr<QPrinter> DefaultPrinter();

// Prints the drawing on the default printer; without one, message 40845.
void OnFilePrintDirect(CTAVOView& view);

}  // namespace printdirect
