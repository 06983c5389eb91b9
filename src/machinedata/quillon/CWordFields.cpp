/*
 * Moves one NC word between its record and a set of dialog controls whose ids the page supplies.
 * Build comes first, since the other methods address those controls by id. Load fills them, Check
 * validates the texts and tidies the real numbers, and Store writes them into a word. The format
 * buttons also decide whether the digits-after fields can be edited, which ApplyFormat keeps in
 * step.
 */
#include "machinedata/quillon/CWordFields.h"

#include "machinedata/builder/FieldValidation.h"
#include "machinedata/builder/WordValidation.h"
#include "machinedata/model/MachineDataRecords.h"
#include "machinedata/quillon/QuillonValidate.h"
#include "platform/base/Cp1252.h"
#include "platform/base/StringTable.h"
#include "platform/ui/Dialog.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>

// The dialog is held by reference and must outlive this object.
CWordFields::CWordFields(platform::Dialog& dialog, const WordControlIds& ids) : dialog_(dialog), ids_(ids) {}

void CWordFields::Build()
{
    platform::Dialog& d = dialog_;
    d.AddEdit(ids_.address, "Address")->setMaxLength(11);
    d.BeginRow();
    d.BeginGroup(ids_.groupMetric, "Values in MM");
    d.AddEdit(ids_.beforeMetric, "Number of digits before decimal");
    d.AddEdit(ids_.afterMetric, "Number of digits after decimal");
    d.AddEdit(ids_.minMetric, "Min. value");
    d.AddEdit(ids_.maxMetric, "Max. value");
    d.EndGroup();
    d.BeginGroup(ids_.groupInch, "Values in Inch");
    d.AddEdit(ids_.beforeInch, "Number of digits before decimal");
    d.AddEdit(ids_.afterInch, "Number of digits after decimal");
    d.AddEdit(ids_.minInch, "Min. value");
    d.AddEdit(ids_.maxInch, "Max. value");
    d.EndGroup();
    d.EndRow();
    for (int id : {ids_.minMetric, ids_.maxMetric, ids_.minInch, ids_.maxInch})
        d.GetDlgItem(id)->setMinimumWidth(100);
    d.AddEdit(ids_.factor, "Multiplication factor");
    d.BeginRow();
    d.AddStatic(platform::IDC_STATIC, "Format type");
    d.AddRadioButton(ids_.decimal, "Decimal", true);
    d.AddRadioButton(ids_.integer, "Integer");
    d.EndRow();
    // Passing true is enough here because Enable switches these buttons off together with the
    // other fields. The handlers capture this, so the object must stay in place as long as the
    // buttons can be clicked.
    d.OnClicked(ids_.decimal, [this] { ApplyFormat(true); });
    d.OnClicked(ids_.integer, [this] { ApplyFormat(true); });
}

// Sets texts and buttons but does not itself call ApplyFormat, so the enabled state of the
// digits-after fields is left to the caller.
void CWordFields::Load(const ncword_record& w)
{
    platform::Dialog& d = dialog_;
    d.SetDlgItemText(ids_.address, platform::Cp1252ToUtf8(w.Address()));
    d.SetDlgItemInt(ids_.beforeMetric, w.digitsBeforeMetric);
    d.SetDlgItemInt(ids_.afterMetric, w.digitsAfterMetric);
    d.SetDlgItemInt(ids_.beforeInch, w.digitsBeforeInch);
    d.SetDlgItemInt(ids_.afterInch, w.digitsAfterInch);
    d.SetDlgItemText(ids_.minMetric, FieldNumberText(w.minimumMetric));
    d.SetDlgItemText(ids_.maxMetric, FieldNumberText(w.maximumMetric));
    d.SetDlgItemText(ids_.minInch, FieldNumberText(w.minimumInch));
    d.SetDlgItemText(ids_.maxInch, FieldNumberText(w.maximumInch));
    d.SetDlgItemText(ids_.factor, FieldNumberText(w.factor));
    // The range is given lowest id first whichever way round a page numbers its buttons. Any
    // formatType other than 1 shows as decimal, so a word holding 2 would be stored back as 0.
    d.CheckRadioButton(std::min(ids_.decimal, ids_.integer), std::max(ids_.decimal, ids_.integer),
                       w.formatType == 1 ? ids_.integer : ids_.decimal);
}

bool CWordFields::IsDecimal() const { return dialog_.IsDlgButtonChecked(ids_.decimal) == platform::BST_CHECKED; }

bool CWordFields::Check()
{
    // The order must match the field numbers used by CheckWordFields: check.field is used as an
    // index into this array, and the loop from kWordFactor to kWordMaxInch has to cover the factor
    // and the four limits.
    const int controls[kWordFieldCount] = {ids_.factor,       ids_.minMetric,  ids_.maxMetric,
                                           ids_.minInch,      ids_.maxInch,    ids_.beforeMetric,
                                           ids_.beforeInch,   ids_.afterMetric, ids_.afterInch};
    WordFieldTexts texts;
    for (int i = 0; i < kWordFieldCount; ++i) {
        texts.text[i] = dialog_.GetDlgItemText(controls[i]);
        // The enabled state goes along with each text so that the validation can tell which fields
        // are in use.
        texts.enabled[i] = dialog_.IsDlgItemEnabled(controls[i]);
    }
    texts.decimal = IsDecimal();
    const WordFieldCheck check = CheckWordFields(texts);
    if (!check.ok) {
        ShowFieldFault(dialog_, controls[check.field], platform::LoadString(check.messageId));
        return false;
    }
    // Accepted real-number fields are shown in their short form.
    for (int i = kWordFactor; i <= kWordMaxInch; ++i)
        if (texts.enabled[i]) {
            // The check above yields a verdict and not the numbers, so each text is parsed again
            // to get the value to reformat. Only the display changes here; the word is untouched
            // until Store.
            double value = 0;
            CheckDoubleFieldText(texts.text[i], value, -kWordValueLimit, kWordValueLimit, false, 0.0);
            dialog_.SetDlgItemText(controls[i], ShortNumberText(value));
        }
    return true;
}

void CWordFields::Store(ncword_record& w) const
{
    const platform::Dialog& d = dialog_;
    w.SetAddress(platform::Utf8ToCp1252(d.GetDlgItemText(ids_.address)));
    w.formatType = IsDecimal() ? 0 : 1;
    struct IntField {
        int id;
        int32_t* value;
    };
    // Digit counts are read from disabled fields too, so for an integer format the digits-after
    // numbers still on show are written back.
    for (const IntField& f : {IntField{ids_.beforeMetric, &w.digitsBeforeMetric}, IntField{ids_.afterMetric, &w.digitsAfterMetric},
                              IntField{ids_.beforeInch, &w.digitsBeforeInch}, IntField{ids_.afterInch, &w.digitsAfterInch}}) {
        // Parsing into a local first means that a rejected text leaves the word's old count in
        // place.
        int value = 0;
        if (CheckIntFieldText(d.GetDlgItemText(f.id), value, 0, kMaxDigits, false, 0))
            *f.value = value;
    }
    struct DoubleField {
        int id;
        double* value;
    };
    // A disabled field could not be edited: the word keeps its own value.
    for (const DoubleField& f : {DoubleField{ids_.minMetric, &w.minimumMetric}, DoubleField{ids_.maxMetric, &w.maximumMetric},
                                 DoubleField{ids_.minInch, &w.minimumInch}, DoubleField{ids_.maxInch, &w.maximumInch},
                                 DoubleField{ids_.factor, &w.factor}}) {
        double value = 0;
        if (d.IsDlgItemEnabled(f.id) &&
            CheckDoubleFieldText(d.GetDlgItemText(f.id), value, -kWordValueLimit, kWordValueLimit, false, 0.0))
            *f.value = value;
    }
}

// Treats all fields alike and ignores the format. After Enable(true) on an integer word the
// digits-after fields are open until ApplyFormat(true) closes them again.
void CWordFields::Enable(bool enable)
{
    for (int id : {ids_.address, ids_.beforeMetric, ids_.afterMetric, ids_.minMetric, ids_.maxMetric,
                   ids_.beforeInch, ids_.afterInch, ids_.minInch, ids_.maxInch, ids_.factor, ids_.decimal,
                   ids_.integer})
        dialog_.EnableDlgItem(id, enable);
}

void CWordFields::ApplyFormat(bool recordEnabled)
{
    // Both conditions are needed: an integer format closes the two fields even for an enabled
    // record, and a disabled record keeps them closed even when the format is decimal.
    const bool on = IsDecimal() && recordEnabled;
    dialog_.EnableDlgItem(ids_.afterMetric, on);
    dialog_.EnableDlgItem(ids_.afterInch, on);
}
