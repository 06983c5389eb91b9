/*
 * Runs the shared entry of two side lengths, two hole counts and two angles for both the grid and
 * the parallelogram. The derived classes supply only caption, control ids and help context; the
 * ids are kept in ids_, through which the fields are filled and read. OnOK checks ranges first and
 * hole spacing second, and stores the values only when everything passed.
 */
#include "commands/patterns/ui/CPPSidesDlg.h"

#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CPPSidesDlg::CPPSidesDlg(QWidget* parent, const std::string& caption, const Ids& ids)
    : CPatternDlgBase(parent, caption), ids_(ids)
{
    AddEdit(ids.length, "Length");
    AddEdit(ids.breadth, "Width");
    AddEdit(ids.alongLength, "Holes along length");
    AddEdit(ids.alongBreadth, "Holes along width");
    AddEdit(ids.sideAngle, "Angle of side");
    AddEdit(ids.includedAngle, "Included angle");
    AddColorButton();
    AddOkCancel();
}

bool CPPSidesDlg::OnInitDialog()
{
    const CPatternValues& v = m_values;
    // A new pattern starts with a right angle between the sides and no rotation, whatever angles
    // m_values holds.
    if (v.modify == 0) {
        Empty(ids_.length);
        Empty(ids_.breadth);
        Empty(ids_.alongLength);
        Empty(ids_.alongBreadth);
        SetDlgItemText(ids_.includedAngle, "90");
        ShowDouble(ids_.sideAngle, 0.0);
        return true;
    }
    ShowDouble(ids_.length, v.length);
    ShowDouble(ids_.breadth, v.breadth);
    ShowInt(ids_.alongLength, v.count);
    ShowInt(ids_.alongBreadth, v.count2);
    ShowDouble(ids_.sideAngle, v.angle);
    ShowDouble(ids_.includedAngle, v.angle2);
    return true;
}

void CPPSidesDlg::OnOK()
{
    CPatternValues v = m_values;
    using platform::GetDlgItemDoubleId;
    using platform::GetDlgItemIntId;
    // Reading stops at the first refused field. The included angle stays clear of 0 and 180, where
    // both sides would lie on one line.
    if (!GetDlgItemDoubleId(*this, ids_.length, v.length, 0.0002, 99999.999, 40145) ||
        !GetDlgItemDoubleId(*this, ids_.breadth, v.breadth, 0.0002, 99999.999, 40152) ||
        !GetDlgItemDoubleId(*this, ids_.sideAngle, v.angle, 0.0, 360.0, 40149) ||
        !GetDlgItemDoubleId(*this, ids_.includedAngle, v.angle2, 1.0, 179.999, 40141) ||
        !GetDlgItemIntId(*this, ids_.alongLength, v.count, 2, 9999, 40142) ||
        !GetDlgItemIntId(*this, ids_.alongBreadth, v.count2, 2, 9999, 40142))
        return;
    // The counts are at least 2 by now, so the division is defined. A length of 0.5 with 9999
    // holes gives about 0.00005 and is refused at the count field.
    if (v.length / v.count < 0.0001) {
        platform::ShowFieldErrorId(*this, ids_.alongLength, 40143);
        return;
    }
    if (v.breadth / v.count2 < 0.0001) {
        platform::ShowFieldErrorId(*this, ids_.alongBreadth, 40143);
        return;
    }
    m_values = v;
    EndDialog(platform::IDOK);
}

CPPGridDlg::CPPGridDlg(QWidget* parent) : CPPSidesDlg(parent, "Points on grid", kIds)
{
    // Set here and not in the base, because each dialog has its own IDD.
    SetHelpContext(platform::kDialogHelpBase + IDD);
}

CPPParallelogramDlg::CPPParallelogramDlg(QWidget* parent)
    : CPPSidesDlg(parent, "Points on parallelogram", kIds)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
}
