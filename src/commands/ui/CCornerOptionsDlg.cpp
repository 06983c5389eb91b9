/*
 * Edits the options of the radius or chamfer command, with command id 20069 selecting the radius
 * and other ids the chamfer. The dialog keeps no copy of the values: OnInitDialog fills the
 * controls from the host, and clicks and typing are written straight back to it, with no commit
 * step. The constructor and OnInitDialog both branch on the command id and must agree, because
 * only one family's controls exist. Dismissal through reject ends the command on the host.
 */
#include "commands/ui/CCornerOptionsDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QRadioButton>

#include <cstdio>

#include "commands/CommandHost.h"
#include "commands/FilletChamferCommands.h"
#include "commands/ui/CornerPictures.h"
#include "platform/ui/PictureControl.h"
#include "platform/base/StringTable.h"

namespace detail_corneroptionsdlg {

std::string Number(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.5lf", v);
    return text;
}

}  // namespace detail_corneroptionsdlg

CCornerOptionsDlg::CCornerOptionsDlg(QWidget* parent, CCommandHost& host, int commandId)
    : platform::Dialog(parent, commandId == 20069 ? "Radius" : "Chamfer"),
      host_(host),
      commandId_(commandId)
{
    const bool radius = commandId == 20069;
    SetHelpContext(platform::kDialogHelpBase + (radius ? 3324u : 3321u));
    // Each kind's button stands under its picture; the checked kind's
    // picture is framed.
    const int buttons[3] = {IDC_TYPE0, radius ? IDC_ARC1 : IDC_CHAMFER1, radius ? IDC_ARC2 : IDC_CHAMFER2};
    // The three bitmap ids of a family are taken as consecutive, so first + i is the picture above
    // buttons[i].
    const int first = radius ? cornerpic::kFilletInCorner : cornerpic::kChamferEqual;
    auto pictures = [this, &buttons, first] {
        BeginRow();
        for (int i = 0; i < 3; ++i) {
            // Copied by value into the paint callback, which still runs after the constructor's
            // array is gone.
            const int button = buttons[i];
            auto* picture = new platform::PictureControl(
                [this, button](QPainter& painter, const QRect& area, int id) {
                    cornerpic::PaintCornerPicture(painter, area, id, IsDlgButtonChecked(button) != 0);
                },
                QSize(110, 100));
            picture->SetBitmap(first + i);
            AddControl(IDC_PICTURE + i, picture);
        }
        EndRow();
    };
    if (radius) {
        AddEdit(IDC_RADIUS, "Radius");
        BeginGroup(platform::IDC_STATIC, "Arc");
        pictures();
        BeginRow();
        AddRadioButton(IDC_TYPE0, "Arc in the corner", true);
        AddRadioButton(IDC_ARC1, "Long arc");
        AddRadioButton(IDC_ARC2, "Full circle touching both");
        EndRow();
        EndGroup();
    } else {
        AddEdit(IDC_DISTANCE1, "Distance 1", IDC_LABEL1);
        AddEdit(IDC_DISTANCE2, "Distance 2", IDC_LABEL2);
        BeginGroup(platform::IDC_STATIC, "Chamfer type");
        pictures();
        BeginRow();
        AddRadioButton(IDC_TYPE0, "Equal distances", true);
        AddRadioButton(IDC_CHAMFER1, "Two distances");
        AddRadioButton(IDC_CHAMFER2, "Distance and angle");
        EndRow();
        EndGroup();
    }
    // A new choice toggles two radio buttons, the old and the new one, so both pictures repaint
    // and the frame moves.
    for (int i = 0; i < 3; ++i)
        if (auto* radio = Item<QRadioButton>(buttons[i]))
            QObject::connect(radio, &QAbstractButton::toggled, this, [this, i] {
                if (QWidget* picture = GetDlgItem(IDC_PICTURE + i)) picture->update();
            });
    AddCheckBox(IDC_TRIM, "Trim objects");
    AddCheckBox(IDC_EXTEND, radius ? "Extend objects before inserting radius"
                                   : "Extend objects before inserting chamfer");
    AddCheckBox(IDC_CORNER, radius ? "Allow corner selection instead of objects"
                                   : "Allow corner instead of objects");
    const int last = radius ? IDC_ARC2 : IDC_CHAMFER2;
    for (int id : {static_cast<int>(IDC_TYPE0), radius ? static_cast<int>(IDC_ARC1) : static_cast<int>(IDC_CHAMFER1), last})
        OnClicked(id, [this, radius, id, last]() {
            // Turns the button id into the stored type by its place in the row: for a chamfer,
            // IDC_TYPE0 gives 0, IDC_CHAMFER1 gives 1 and IDC_CHAMFER2, which is last, gives 2.
            const int type = id == IDC_TYPE0 ? 0 : (id == last ? 2 : 1);
            if (radius) {
                host_.m_nFilletArcType = type;
            } else {
                host_.m_nChamferType = type;
                ShowChamferType(type);
            }
        });
    OnClicked(IDC_TRIM, [this]() { host_.m_bTrimObjects = IsDlgButtonChecked(IDC_TRIM); });
    OnClicked(IDC_EXTEND, [this]() { host_.m_bExtendObjects = IsDlgButtonChecked(IDC_EXTEND); });
    OnClicked(IDC_CORNER, [this]() { host_.m_bAllowCorner = IsDlgButtonChecked(IDC_CORNER); });
    // Stores the text only while the user is in that edit. Text set by code elsewhere, such as a
    // value rounded to five decimals, then cannot overwrite the host's number: 0.1234567 would
    // otherwise come back as 0.12346. The handler keeps a reference to the host's field, so the
    // host must outlive the dialog.
    auto edit = [this](int id, double& field) {
        OnEditChange(id, [this, id, &field]() {
            if (GetFocusedControl() == id)
                field = filletchamfer::ReadOptionText(GetDlgItemText(id));
        });
    };
    if (radius) {
        edit(IDC_RADIUS, host_.m_dFilletRadius);
    } else {
        edit(IDC_DISTANCE1, host_.m_dChamferDistance1);
        edit(IDC_DISTANCE2, host_.m_dChamferDistance2);
    }
}

bool CCornerOptionsDlg::OnInitDialog()
{
    using detail_corneroptionsdlg::Number;
    platform::Dialog::OnInitDialog();
    const bool radius = commandId_ == 20069;
    if (radius) {
        SetDlgItemText(IDC_RADIUS, Number(host_.m_dFilletRadius));
        const int ids[3] = {IDC_TYPE0, IDC_ARC1, IDC_ARC2};
        // A stored type outside 0 to 2 leaves the buttons as they are; without the test it would
        // index past the end of ids.
        if (host_.m_nFilletArcType >= 0 && host_.m_nFilletArcType <= 2)
            CheckRadioButton(IDC_TYPE0, IDC_ARC2, ids[host_.m_nFilletArcType]);
    } else {
        SetDlgItemText(IDC_DISTANCE1, Number(host_.m_dChamferDistance1));
        SetDlgItemText(IDC_DISTANCE2, Number(host_.m_dChamferDistance2));
        const int ids[3] = {IDC_TYPE0, IDC_CHAMFER1, IDC_CHAMFER2};
        if (host_.m_nChamferType >= 0 && host_.m_nChamferType <= 2) {
            CheckRadioButton(IDC_TYPE0, IDC_CHAMFER2, ids[host_.m_nChamferType]);
            // Sets the labels and the second edit for the stored type here, without relying on the
            // click handler to run.
            ShowChamferType(host_.m_nChamferType);
        }
    }
    CheckDlgButton(IDC_TRIM, host_.m_bTrimObjects);
    CheckDlgButton(IDC_EXTEND, host_.m_bExtendObjects);
    CheckDlgButton(IDC_CORNER, host_.m_bAllowCorner);
    return true;
}

// Moves typing into the first value and selects it, so the next key replaces the old number. Does
// nothing while the dialog is hidden.
void CCornerOptionsDlg::TakeKeyboard()
{
    auto* field = Item<QLineEdit>(commandId_ == 20069 ? IDC_RADIUS : IDC_DISTANCE1);
    if (field == nullptr || !isVisible())
        return;
    activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void CCornerOptionsDlg::reject()
{
    // After the key has been handled: the end of the command deletes this
    // dialog.
    CCommandHost* host = &host_;
    // The queued call is tied to the parent or the application, since Qt drops calls queued for an
    // object that has been destroyed. The lambda captures only the host pointer, so it touches
    // nothing of this dialog.
    QObject* owner = parentWidget() != nullptr ? static_cast<QObject*>(parentWidget()) : qApp;
    QMetaObject::invokeMethod(owner, [host] {
        host->Done();
        host->Invalidate();
    }, Qt::QueuedConnection);
}

// Fits the two distance fields to the chamfer type. Type 0 needs one value, so the second edit is
// disabled and both labels show the same string, 25862. Type 1 has its own pair, 32950 and 32951;
// type 2 keeps 25862 for the first and uses 25713 for the second.
void CCornerOptionsDlg::ShowChamferType(int type)
{
    EnableDlgItem(IDC_DISTANCE2, type != 0);
    SetDlgItemText(IDC_LABEL1, platform::LoadString(type == 1 ? 32950 : 25862));
    SetDlgItemText(IDC_LABEL2, platform::LoadString(type == 0 ? 25862 : (type == 1 ? 32951 : 25713)));
}
