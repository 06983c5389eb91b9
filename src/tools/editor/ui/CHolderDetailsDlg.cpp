/*
 * Shows one tool's name, coolant and cutting factors and passes its geometry on to the dialog that
 * suits its class. The constructor builds the controls from the tool class, and OnInitDialog fills
 * them from m_data. OnOK copies the name and coolant back and leaves the decision to
 * tooleditor::ValidateTool, which gets this dialog as its host for messages, focus, factors and
 * geometry. Accepted geometry goes into the record at once, while the typed name waits in its
 * field until OK.
 */
#include "tools/editor/ui/CHolderDetailsDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/GroupCaption.h"
#include "tools/editor/FieldSource.h"
#include "tools/editor/HoleToolChecks.h"
#include "tools/editor/ToolClassTable.h"
#include "tools/editor/HolderStyles.h"
#include "tools/editor/ui/CCombinationToolDlg.h"
#include "tools/editor/ui/CHoleToolDlg.h"
#include "tools/editor/ui/ToolFormDialogs.h"
#include "tools/model/ToolClasses.h"

#include <QColor>
#include <QFrame>
#include <QGroupBox>

namespace detail_CHolderDetailsDlg {

// The position is the stored coolant number and also the offset from IDC_FLOOD, so reordering
// these texts would change the meaning of stored tools.
const char* const kCoolant[] = {"Flood", "Through tool", "Mist ", "Off"};

}  // namespace detail_CHolderDetailsDlg

CHolderDetailsDlg::CHolderDetailsDlg(tooleditor::HolderDetailsData data, const std::string& toolTypeName,
                                     QWidget* parent)
    : platform::Dialog(parent, "Holder details"), m_data(std::move(data))
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddEdit(IDC_TOOL_TYPE, "Tool type");
    AddEdit(IDC_TOOL_CLASS, "Tool class");
    AddEdit(IDC_IDENTIFICATION, "Identification");
    AddButton(IDC_GEOMETRY, "&Tool geometry");
    BeginGroup(platform::IDC_STATIC, "Default coolant type for this tool");
    for (int i = 0; i < 4; ++i)
        AddRadioButton(IDC_FLOOD + i, detail_CHolderDetailsDlg::kCoolant[i], i == 0);
    EndGroup();
    // A class marked compact gets no factor controls, which is why later code asks HasDlgItem
    // before touching a factor. A class without a table entry does get them.
    const auto* entry = tooleditor::FindToolClass(m_data.toolClass);
    if (entry == nullptr || entry->compact == 0) {
        // An etched line parts the tool from its cutting factors.
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        AddControl(IDC_ETCHED_LINE, line);
        // The factors as a table: roughing and finishing side by side,
        // cutting speed above feed rate.
        QGroupBox* cutting = BeginGroup(IDC_CUTTING_GROUP, "Cutting parameters");
        // The grid fills row by row in three columns, label, roughing, finishing, so the empty
        // static takes the corner above the labels. Factor 2 is therefore feed rate for roughing
        // and factor 3 feed rate for finishing.
        BeginGrid(3);
        AddStatic(platform::IDC_STATIC, "");
        AddStatic(IDC_ROUGHING, "Roughing");
        AddStatic(IDC_FINISHING, "Finishing");
        AddEdit(IDC_FACTOR + 0, "Cutting speed factor", IDC_SPEED_ROW);
        AddEdit(IDC_FACTOR + 1);
        AddEdit(IDC_FACTOR + 2, "Feed rate factor", IDC_FEED_ROW);
        AddEdit(IDC_FACTOR + 3);
        EndGrid();
        EndGroup();
        platform::ColourGroupCaption(*cutting, QColor(0, 0, 255), *this);
    }
    AddOkCancel("&OK", "&Cancel");
    AddHelpButton();
    SetReadOnly(IDC_TOOL_TYPE);
    SetReadOnly(IDC_TOOL_CLASS);
    SetDlgItemText(IDC_TOOL_TYPE, toolTypeName);
    OnClicked(IDC_GEOMETRY, [this] { EditGeometry(m_data); });
    // Chooses the editor by class: classes with hole tool fields first, then the combination tool,
    // then the general tool forms. A false return leaves d.geometry as it was; true means it was
    // replaced by the accepted values. The member is public, so another function can take its
    // place before the button is used.
    m_editGeometry = [this](tooleditor::HolderDetailsData& d) {
        if (!tooleditor::HoleToolFields(d.toolClass).empty()) {
            CHoleToolDlg hole(d.toolClass, d.geometry, this);
            if (hole.DoModal() != platform::IDOK)
                return false;
            d.geometry = hole.Values();
            return true;
        }
        if (d.toolClass == toolclass::kCombination) {
            CCombinationToolDlg steps(d.geometry, this);
            if (steps.DoModal() != platform::IDOK)
                return false;
            d.geometry = steps.Values();
            return true;
        }
        // No form for this class counts the same as a cancelled one.
        std::unique_ptr<CToolFormDlg> dlg = CreateToolFormDlg(d.toolClass, d.geometry, this);
        if (!dlg)
            return false;
        ToolFormOpener opener;
        opener.unitInch = d.inch;
        opener.caption = platform::LoadString(25078);
        // The name is taken from the field because an edit made there reaches m_data only in OnOK.
        opener.identification = HasDlgItem(IDC_IDENTIFICATION) ? GetDlgItemText(IDC_IDENTIFICATION) : d.identification;
        ApplyToolFormOpener(*dlg, opener);
        // The external holder form needs the index of its style besides the text in the record,
        // and it has to be set before DoModal shows the form.
        if (auto* ext = dynamic_cast<CExtZezaDlg*>(dlg.get()))
            ext->m_nStyleIndex = tooleditor::HolderStyleIndex(tooleditor::HolderKind::External,
                                                               d.geometry.GetText("strISOHolderStyle"));
        if (dlg->DoModal() != platform::IDOK)
            return false;
        d.geometry = dlg->TableValues();
        return true;
    };
}

bool CHolderDetailsDlg::OnInitDialog()
{
    // The class names lie in the string table in class order from 25030, so class 3 reads string
    // 25033.
    SetDlgItemText(IDC_TOOL_CLASS, platform::LoadString(25030u + static_cast<unsigned>(m_data.toolClass)));
    SetDlgItemText(IDC_IDENTIFICATION, m_data.identification);
    // A stored coolant outside 0 to 3 falls back to 0, so a 7 checks the first button, 5105.
    const int coolant = m_data.coolant >= 0 && m_data.coolant <= 3 ? m_data.coolant : 0;
    CheckRadioButton(IDC_FLOOD, IDC_FLOOD + 3, IDC_FLOOD + coolant);
    for (int i = 0; i < 4; ++i)
        if (HasDlgItem(IDC_FACTOR + i))
            platform::SetDlgItemDouble(*this, IDC_FACTOR + i, "%.5f", m_data.factors[i]);
    return true;
}

void CHolderDetailsDlg::ShowMessage(const std::string& text)
{
    platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CHolderDetailsDlg::FocusIdentification() { GotoDlgCtrl(IDC_IDENTIFICATION); }

bool CHolderDetailsDlg::EditGeometry(tooleditor::HolderDetailsData& data)
{
    // Calling an empty std::function would throw, so an unset editor is treated as a cancel. The
    // outcome is kept as 1 for accepted and 2 otherwise, and 2 is also the value before any edit.
    const bool ok = m_editGeometry && m_editGeometry(data);
    m_nGeometryResult = ok ? 1 : 2;
    return ok;
}

bool CHolderDetailsDlg::ReadCuttingFactors(tooleditor::HolderDetailsData& data)
{
    // Factors are stored one by one: if field 2 can't be parsed, factors 0 and 1 already hold the
    // new values. Where the class has no factor fields, the existing values stay and the result is
    // true.
    for (int i = 0; i < 4; ++i) {
        if (!HasDlgItem(IDC_FACTOR + i))
            continue;
        double v = 0.0;
        if (!tooleditor::ParseFieldText(GetDlgItemText(IDC_FACTOR + i), v)) {
            platform::ShowFieldErrorId(*this, IDC_FACTOR + i, 40318);
            return false;
        }
        data.factors[i] = v;
    }
    return true;
}

void CHolderDetailsDlg::FocusFactor(int index)
{
    SetSel(IDC_FACTOR + index, 0, -1);
    GotoDlgCtrl(IDC_FACTOR + index);
}

void CHolderDetailsDlg::OnOK()
{
    m_data.identification = GetDlgItemText(IDC_IDENTIFICATION);
    const int checked = GetCheckedRadioButton(IDC_FLOOD, IDC_FLOOD + 3);
    // No checked button gives 0 and counts as the first coolant; otherwise the offset is the
    // number, for example 5107 - 5105 = 2.
    m_data.coolant = checked == 0 ? 0 : checked - IDC_FLOOD;
    // On failure the dialog stays open, with the name and coolant just read already in m_data.
    if (tooleditor::ValidateTool(*this, m_data))
        EndDialog(platform::IDOK);
}
