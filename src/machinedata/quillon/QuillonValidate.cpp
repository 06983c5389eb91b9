/*
 * Checks one numeric field of a dialog and stores its number only when the check passes. Both
 * validators work on a local copy of the caller's value, hand faults to ShowFieldFault and return
 * false, so a rejected entry leaves the stored value as it was.
 */
#include "machinedata/quillon/QuillonValidate.h"

#include "machinedata/builder/FieldValidation.h"
#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"

void ShowFieldFault(platform::Dialog& dialog, int id, const std::string& message)
{
    if (!message.empty())
        platform::DoMessageBox(message, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // Runs even without a message, so a silent fault still leads the user to the field, ready to
    // be overtyped.
    dialog.SetSel(id, 0, -1);
    dialog.GotoDlgCtrl(id);
}

bool ValidateDoubleField(platform::Dialog& dialog, int id, double* value, double minimum,
                         double maximum, const std::string& message, bool allowEmpty,
                         double defaultValue, bool reformat)
{
    if (!dialog.IsDlgItemEnabled(id))
        return true;
    const std::string text = dialog.GetDlgItemText(id);
    double number = *value;
    if (!CheckDoubleFieldText(text, number, minimum, maximum, allowEmpty, defaultValue)) {
        ShowFieldFault(dialog, id, message);
        return false;
    }
    *value = number;
    // An accepted blank field stays blank instead of being filled with a number.
    if (reformat && !text.empty())
        dialog.SetDlgItemText(id, ShortNumberText(number));
    return true;
}

bool ValidateIntField(platform::Dialog& dialog, int id, int32_t* value, int32_t minimum,
                      int32_t maximum, const std::string& message, bool allowEmpty,
                      int32_t defaultValue)
{
    int number = *value;
    if (!CheckIntFieldText(dialog.GetDlgItemText(id), number, minimum, maximum, allowEmpty, defaultValue)) {
        ShowFieldFault(dialog, id, message);
        return false;
    }
    *value = number;
    return true;
}
