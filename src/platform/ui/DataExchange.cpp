/*
 * Carries values between dialog controls and variables, with one flag fixed at construction
 * choosing the direction for every call. The first failed read sets a second flag that each later
 * exchange checks before doing anything, so the user sees one message at a time. Values stored
 * before the failure stay stored, hence the caller has to check Failed() before relying on the
 * set.
 */
#include "platform/ui/DataExchange.h"

#include "platform/ui/Dialog.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

#include <QRadioButton>

#include <charconv>
#include <system_error>

namespace platform {

namespace detail_dataexchange {

std::string FormatDouble(double value)
{
    // std::to_chars ignores the locale, so a comma-decimal user still sees a point.
    char buffer[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3. The longest result, with sign,
    // point and exponent, is far below 64 characters.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // to_chars writes no terminating null, so the end comes from the returned pointer.
    return std::string(buffer, r.ptr);
}

}  // namespace detail_dataexchange

DataExchange::DataExchange(Dialog& dialog, bool saveAndValidate)
    : dialog_(dialog), save_(saveAndValidate)
{
}

void DataExchange::Fail(int id)
{
    failed_ = true;
    dialog_.GotoDlgCtrl(id);
    // The range 0 to -1 selects the whole text, so typing replaces the rejected entry.
    dialog_.SetSel(id, 0, -1);
}

void DataExchange::Text(int id, std::string& value)
{
    if (!Active())
        return;
    if (save_)
        value = dialog_.GetDlgItemText(id);
    else
        dialog_.SetDlgItemText(id, value);
}

void DataExchange::Text(int id, int& value)
{
    if (!Active())
        return;
    if (!save_) {
        dialog_.SetDlgItemInt(id, value);
        return;
    }
    bool ok = false;
    const int v = dialog_.GetDlgItemInt(id, &ok);
    if (!ok) {
        // The message comes before Fail so that the focus is set once the box has closed. The
        // variable keeps its old value.
        DoMessageBox("Enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        Fail(id);
        return;
    }
    value = v;
}

void DataExchange::Text(int id, double& value)
{
    if (!Active())
        return;
    if (!save_) {
        dialog_.SetDlgItemText(id, detail_dataexchange::FormatDouble(value));
        return;
    }
    double v = 0.0;
    if (!ParseDouble(dialog_.GetDlgItemText(id), v)) {  // finite numbers only
        DoMessageBox("Enter a number.", MB_OK | MB_ICONEXCLAMATION);
        Fail(id);
        return;
    }
    value = v;
}

void DataExchange::Check(int id, int& value)
{
    if (!Active())
        return;
    if (save_)
        value = dialog_.IsDlgButtonChecked(id);
    else
        dialog_.CheckDlgButton(id, value);
}

void DataExchange::Radio(int firstId, int& value)
{
    if (!Active())
        return;
    const std::vector<QRadioButton*> group = dialog_.RadioGroupOf(firstId);
    if (save_) {
        // Stays -1 if no button is checked; otherwise the position in the group is stored, 0 for
        // the first button.
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (group[i]->isChecked())
                value = static_cast<int>(i);
        return;
    }
    // Every button is set, not just the chosen one; a value of -1 matches none of them.
    for (std::size_t i = 0; i < group.size(); ++i) {
        const int id = dialog_.IdOf(group[i]);
        dialog_.CheckDlgButton(id, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DataExchange::CBIndex(int id, int& index)
{
    if (!Active())
        return;
    if (save_)
        index = dialog_.GetCurSel(id);
    else
        dialog_.SetCurSel(id, index);
}

void DataExchange::LBIndex(int id, int& index) { CBIndex(id, index); }

void DataExchange::CBString(int id, std::string& value)
{
    if (!Active())
        return;
    if (save_) {
        value = dialog_.GetDlgItemText(id);
        return;
    }
    // Prefers selecting the matching list item; a value missing from the list is set as plain
    // text.
    const int index = dialog_.FindStringExact(id, value);
    if (index != LB_ERR)
        dialog_.SetCurSel(id, index);
    else
        dialog_.SetDlgItemText(id, value);
}

}  // namespace platform
