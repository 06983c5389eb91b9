/*
 * Shows and edits the values that hold for the whole program. OnSetActive copies them from the
 * machine data into the controls and fits the axis fields to the machine kind. OnKillActive first
 * runs CheckFields and calls StoreFields only if it passes, so a refused entry keeps the page open
 * and leaves the data untouched. The check keeps no values: StoreFields parses the same texts
 * again and writes the results into the data.
 */
#include "machinedata/quillon/CGenProgramFormatPage.h"

#include "machinedata/builder/FieldValidation.h"
#include "machinedata/model/MachineData.h"
#include "machinedata/quillon/QuillonValidate.h"
#include "platform/base/Cp1252.h"
#include "platform/base/StringTable.h"

#include <QLineEdit>


namespace detail_genpage {

// Checking and storing both use this limit in either direction, so a number that passes the check
// is not refused when it is stored.
constexpr double kLimit = 99999.999;
// The counts of tools and offsets are kept to what the exchange accepts.
constexpr int kMaxCount = 128;

// A zero character means none is set and shows as an empty field. FirstChar turns the empty field
// back into zero, so the pair round-trips.
std::string CharText(char c) { return c ? platform::Cp1252ToUtf8(std::string(1, c)) : std::string(); }

char FirstChar(const std::string& utf8)
{
    // The text is converted before its first byte is taken, because one character may be several
    // bytes in UTF-8: "é" is C3 A9 there but the single byte E9 in code page 1252.
    const std::string bytes = platform::Utf8ToCp1252(utf8);
    return bytes.empty() ? '\0' : bytes[0];
}

}  // namespace detail_genpage

CGenProgramFormatPage::CGenProgramFormatPage(CQuillonView& view) : CQuillonPage(view, "General program format")
{
    BeginGroup(IDC_GROUP, "General program format");
    BeginRow();
    AddEdit(IDC_X, "X", IDC_LABEL_X);
    AddEdit(IDC_Y, "Y", IDC_LABEL_Y);
    AddEdit(IDC_Z, "Z", IDC_LABEL_Z);
    EndRow();
    BeginRow();
    AddEdit(IDC_RAPID_MM, "Rapid traverse, mm/min");
    AddEdit(IDC_RAPID_INCH, "inch/min");
    EndRow();
    // The data holds a single character for this field, so the edit accepts no more than one; the
    // end of block below is a string and may be longer.
    AddEdit(IDC_DECIMAL_POINT, "Character for decimal point")->setMaxLength(1);
    AddEdit(IDC_COMMENT_START, "Comment start character")->setMaxLength(1);
    AddEdit(IDC_COMMENT_END, "Comment end character")->setMaxLength(1);
    AddEdit(IDC_END_OF_BLOCK, "End of block characters")->setMaxLength(29);
    AddEdit(IDC_BLOCK_SKIP, "Block skip character")->setMaxLength(1);
    AddEdit(IDC_TOOLS, "Number of tools used");
    AddEdit(IDC_DIAMETER_OFFSETS, "Number of diameter offsets used");
    AddEdit(IDC_LENGTH_OFFSETS, "Number of length offsets used");
    AddEdit(IDC_LINES_TO_SKIP, "Number of lines to be skipped in the begining");
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Negative radius indicates");
    AddRadioButton(IDC_MAJOR_ARC, "Major arc", true);
    AddRadioButton(IDC_MINOR_ARC, "Minor Arc");
    EndRow();
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Programming mode for center point");
    AddRadioButton(IDC_ABSOLUTE, "Absolute", true);
    AddRadioButton(IDC_RELATIVE, "Relative");
    EndRow();
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Sign for center point");
    AddRadioButton(IDC_START_TO_CENTER, "Start to center", true);
    AddRadioButton(IDC_CENTER_TO_START, "Center to start");
    EndRow();
    EndGroup();
    MakeBlue(IDC_GROUP);
    // The sign of the center point can be chosen only in relative mode. These two handlers follow
    // the user's clicks, and OnSetActive applies the same rule to the stored mode.
    OnClicked(IDC_ABSOLUTE, [this] {
        EnableDlgItem(IDC_START_TO_CENTER, false);
        EnableDlgItem(IDC_CENTER_TO_START, false);
    });
    OnClicked(IDC_RELATIVE, [this] {
        EnableDlgItem(IDC_START_TO_CENTER, true);
        EnableDlgItem(IDC_CENTER_TO_START, true);
    });
}

bool CGenProgramFormatPage::OnSetActive()
{
    using namespace detail_genpage;
    const CMachineData& d = Data();
    SetDlgItemText(IDC_DECIMAL_POINT, CharText(d.m_cDecimalPoint));
    SetDlgItemText(IDC_COMMENT_START, CharText(d.m_cCommentStart));
    SetDlgItemText(IDC_COMMENT_END, CharText(d.m_cCommentEnd));
    SetDlgItemText(IDC_BLOCK_SKIP, CharText(d.m_cBlockSkip));
    SetDlgItemText(IDC_END_OF_BLOCK, platform::Cp1252ToUtf8(d.EndOfBlock()));
    SetDlgItemText(IDC_X, FieldNumberText(d.m_dToolChangeX));
    SetDlgItemText(IDC_Y, FieldNumberText(d.m_dToolChangeY));
    SetDlgItemText(IDC_Z, FieldNumberText(d.m_dToolChangeZ));
    SetDlgItemText(IDC_RAPID_MM, FieldNumberText(d.m_dRapidRateMetric));
    SetDlgItemText(IDC_RAPID_INCH, FieldNumberText(d.m_dRapidRateInch));
    // In these three pairs only the value 1 selects the second button; other values show the first
    // and are stored back as 0.
    CheckRadioButton(IDC_MAJOR_ARC, IDC_MINOR_ARC, d.m_nNegativeRadiusRule == 1 ? IDC_MINOR_ARC : IDC_MAJOR_ARC);
    CheckRadioButton(IDC_ABSOLUTE, IDC_RELATIVE, d.m_nCentreMode == 1 ? IDC_RELATIVE : IDC_ABSOLUTE);
    CheckRadioButton(IDC_START_TO_CENTER, IDC_CENTER_TO_START,
                     d.m_nCentreSign == 1 ? IDC_CENTER_TO_START : IDC_START_TO_CENTER);
    SetDlgItemInt(IDC_TOOLS, d.m_nNumberOfTools);
    SetDlgItemInt(IDC_DIAMETER_OFFSETS, d.m_nDiameterOffsets);
    SetDlgItemInt(IDC_LENGTH_OFFSETS, d.m_nLengthOffsets);
    SetDlgItemInt(IDC_LINES_TO_SKIP, d.m_nLinesToSkip);
    // Set from the data here, so that the buttons are right before the user has clicked either
    // mode.
    EnableDlgItem(IDC_START_TO_CENTER, d.m_nCentreMode == 1);
    EnableDlgItem(IDC_CENTER_TO_START, d.m_nCentreMode == 1);
    ShowAxesForKind();
    return true;
}

void CGenProgramFormatPage::ShowAxesForKind()
{
    // A kind that is neither lathe nor mill leaves the axis fields as they are.
    const int kind = Data().m_nMachineKind;
    if (kind == mdid::kMachineLathe) {
        // A lathe shows X and Z; its Z is the data's second coordinate.
        // The hidden Z is neither checked nor stored.
        ShowDlgItem(IDC_Z, false);
        ShowDlgItem(IDC_LABEL_Z, false);
        EnableDlgItem(IDC_Z, false);
        // Only the label changes. The field keeps its id and still reads and writes
        // m_dToolChangeY.
        SetDlgItemText(IDC_LABEL_Y, "Z");
    } else if (kind == mdid::kMachineMill) {
        // The mill branch undoes each of the lathe's changes, so the same page can be shown again
        // after the kind has changed.
        ShowDlgItem(IDC_Z, true);
        ShowDlgItem(IDC_LABEL_Z, true);
        EnableDlgItem(IDC_Z, true);
        SetDlgItemText(IDC_LABEL_Y, "Y");
    }
}

bool CGenProgramFormatPage::CheckFields()
{
    using detail_genpage::kLimit;
    using detail_genpage::kMaxCount;
    // Receives the parsed numbers only because the call needs a target; it is not used afterwards.
    double value = 0;
    struct DoubleField {
        int id;
        unsigned message;
    };
    // The loop ends at the first refused field, so the user deals with one fault at a time.
    for (const DoubleField& f : {DoubleField{IDC_X, 5011}, DoubleField{IDC_Y, 5012}, DoubleField{IDC_Z, 5013},
                                 DoubleField{IDC_RAPID_MM, 5014}, DoubleField{IDC_RAPID_INCH, 5015}})
        if (!ValidateDoubleField(*this, f.id, &value, -kLimit, kLimit, platform::LoadString(f.message), false, 0.0, true))
            return false;
    struct IntField {
        int id;
        int minimum;
        unsigned message;
    };
    int32_t count = 0;
    // The upper bound of 1000 is common to all four fields, and only the number of tools has to be
    // at least 1.
    for (const IntField& f : {IntField{IDC_TOOLS, 1, 5016}, IntField{IDC_DIAMETER_OFFSETS, 0, 5017},
                              IntField{IDC_LENGTH_OFFSETS, 0, 5018}, IntField{IDC_LINES_TO_SKIP, 0, 5019}})
        if (!ValidateIntField(*this, f.id, &count, f.minimum, 1000, platform::LoadString(f.message), false, 0))
            return false;
    // The counts of tools and offsets go no higher than 128.
    for (int id : {IDC_TOOLS, IDC_DIAMETER_OFFSETS, IDC_LENGTH_OFFSETS}) {
        int number = 0;
        // The result can be ignored because the loop above has already accepted this text; the
        // call is here only to get the number.
        CheckIntFieldText(GetDlgItemText(id), number, 0, 1000, false, 0);
        // 128 still passes and 129 is refused. The lines to skip are not in this list, so 500 is
        // accepted there but not as a number of tools.
        if (number > kMaxCount) {
            ShowFieldFault(*this, id, "Enter an integer between 0 and 128.");
            return false;
        }
    }
    return true;
}

void CGenProgramFormatPage::StoreFields()
{
    using detail_genpage::FirstChar;
    CMachineData& d = Data();
    // The single characters are stored without a check: an empty field is allowed and clears the
    // character to zero.
    d.m_cDecimalPoint = FirstChar(GetDlgItemText(IDC_DECIMAL_POINT));
    d.m_cCommentStart = FirstChar(GetDlgItemText(IDC_COMMENT_START));
    d.m_cCommentEnd = FirstChar(GetDlgItemText(IDC_COMMENT_END));
    d.m_cBlockSkip = FirstChar(GetDlgItemText(IDC_BLOCK_SKIP));
    d.SetEndOfBlock(platform::Utf8ToCp1252(GetDlgItemText(IDC_END_OF_BLOCK)));
    struct DoubleField {
        int id;
        double* value;
    };
    // Each control is paired with the address of its value, so the parser writes straight into the
    // data. Disabled fields are passed over, which keeps a lathe's hidden Z text out. The loop has
    // to finish before the lathe copy below: 250 typed in the second field is first stored as Y
    // and then copied to Z.
    for (const DoubleField& f : {DoubleField{IDC_X, &d.m_dToolChangeX}, DoubleField{IDC_Y, &d.m_dToolChangeY},
                                 DoubleField{IDC_Z, &d.m_dToolChangeZ}, DoubleField{IDC_RAPID_MM, &d.m_dRapidRateMetric},
                                 DoubleField{IDC_RAPID_INCH, &d.m_dRapidRateInch}})
        if (IsDlgItemEnabled(f.id))
            CheckDoubleFieldText(GetDlgItemText(f.id), *f.value, -detail_genpage::kLimit, detail_genpage::kLimit, false, 0.0);
    // A lathe's Z is typed in the second field and kept there, and also in
    // the third, where TAVO and the interpreter read a lathe's Z from.
    if (d.m_nMachineKind == mdid::kMachineLathe)
        d.m_dToolChangeZ = d.m_dToolChangeY;
    struct IntField {
        int id;
        int32_t* value;
    };
    // The lower bound may be 0 for the tools as well, since CheckFields has already insisted on at
    // least 1. A value is replaced only if its text parses.
    for (const IntField& f : {IntField{IDC_TOOLS, &d.m_nNumberOfTools}, IntField{IDC_DIAMETER_OFFSETS, &d.m_nDiameterOffsets},
                              IntField{IDC_LENGTH_OFFSETS, &d.m_nLengthOffsets}, IntField{IDC_LINES_TO_SKIP, &d.m_nLinesToSkip}}) {
        int number = 0;
        if (CheckIntFieldText(GetDlgItemText(f.id), number, 0, 1000, false, 0))
            *f.value = number;
    }
    // The first button of each pair is stored as 0 and the second as 1, the reverse of the mapping
    // in OnSetActive.
    d.m_nNegativeRadiusRule = IsDlgButtonChecked(IDC_MINOR_ARC) == platform::BST_CHECKED ? 1 : 0;
    d.m_nCentreMode = IsDlgButtonChecked(IDC_RELATIVE) == platform::BST_CHECKED ? 1 : 0;
    // This is read even while the sign buttons are disabled, so the chosen sign outlasts a switch
    // to absolute mode.
    d.m_nCentreSign = IsDlgButtonChecked(IDC_CENTER_TO_START) == platform::BST_CHECKED ? 1 : 0;
}

bool CGenProgramFormatPage::OnKillActive()
{
    // Checking comes before the first write, so the data never receives only some of the fields
    // because a later one was refused.
    if (!CheckFields())
        return false;
    StoreFields();
    return true;
}
