/*
 * Gives the tool form checks access to a dialog's fields and messages, so that they need not know
 * the dialog itself.
 */
#include "tools/editor/ui/DialogFieldSource.h"

#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FieldEntry.h"

namespace tooleditor {

bool DialogFieldSource::ReadDouble(int field, double& value, double lo, double hi, const std::string& message)
{
    return platform::GetDlgItemDouble(dialog_, field, value, lo, hi, message);
}

bool DialogFieldSource::IsEmpty(int field) const
{
    // A field holding only blanks and tabs counts as empty, while GetText returns the same text
    // untrimmed.
    return dialog_.GetDlgItemText(field).find_first_not_of(" \t") == std::string::npos;
}

std::string DialogFieldSource::GetText(int field) const { return dialog_.GetDlgItemText(field); }

void DialogFieldSource::ShowFieldError(int field, const std::string& message)
{
    platform::ShowFieldError(dialog_, field, message);
}

void DialogFieldSource::ShowMessage(const std::string& message) { platform::DoMessageBox(message); }

}  // namespace tooleditor
