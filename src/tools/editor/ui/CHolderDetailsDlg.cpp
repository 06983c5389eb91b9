#include "tools/editor/ui/CHolderDetailsDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/Database.h"
#include "platform/ui/FieldEntry.h"
#include "tools/database/ToolDbSchema.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/editor/FieldSource.h"
#include "tools/editor/HoleToolChecks.h"
#include "tools/editor/ToolClassTable.h"
#include "tools/editor/HolderStyles.h"
#include "tools/editor/ui/CCombinationToolDlg.h"
#include "tools/editor/ui/CHolderStyleDlg.h"
#include "tools/editor/ui/CHoleToolDlg.h"

namespace detail_CHolderDetailsDlg {

bool IsGeometryColumn(const std::string& name)
{
    for (const char* c : {"nToolId", "nToolTypeId", "strToolId", "nManufacturerId", "bIsUnitsInInch", "nCoolantType",
                          "dCutSpeedFactorRough", "dCutSpeedFactorFinish", "dFeedRateFactorRough",
                          "dFeedRateFactorFinish"})
        if (platform::Database::EqualNoCase(name, c))
            return false;
    return true;
}

const char* const kCoolant[] = {"Flood", "Through tool", "Mist ", "Off"};

}  // namespace detail_CHolderDetailsDlg

std::vector<std::string> GeometryColumns(int toolClass)
{
    std::vector<std::string> columns;
    const auto* info = tooldb::ToolTableInfo::ForClass(toolClass);
    if (info == nullptr)
        return columns;
    if (const auto* def = tooldb::ToolDbSchema::FindToolDbTable(info->table))
        for (const auto& c : def->columns)
            if (detail_CHolderDetailsDlg::IsGeometryColumn(c.name))
                columns.push_back(c.name);
    return columns;
}

CHolderDetailsDlg::CHolderDetailsDlg(tooleditor::HolderDetailsData data, const std::string& toolTypeName,
                                     QWidget* parent)
    : platform::Dialog(parent, "Holder details"), m_data(std::move(data))
{
    AddEdit(IDC_TOOL_TYPE, "Tool type");
    AddEdit(IDC_TOOL_CLASS, "Tool class");
    AddEdit(IDC_IDENTIFICATION, "Identification");
    AddButton(IDC_GEOMETRY, "&Tool geometry");
    BeginGroup(platform::IDC_STATIC, "Default coolant type for this tool");
    for (int i = 0; i < 4; ++i)
        AddRadioButton(IDC_FLOOD + i, detail_CHolderDetailsDlg::kCoolant[i], i == 0);
    EndGroup();
    const auto* entry = tooleditor::FindToolClass(m_data.toolClass);
    if (entry == nullptr || entry->compact == 0) {
        BeginGroup(platform::IDC_STATIC, "Cutting parameters");
        AddEdit(IDC_FACTOR + 0, "Cutting speed factor, roughing");
        AddEdit(IDC_FACTOR + 1, "Cutting speed factor, finishing");
        AddEdit(IDC_FACTOR + 2, "Feed rate factor, roughing");
        AddEdit(IDC_FACTOR + 3, "Feed rate factor, finishing");
        EndGroup();
    }
    AddOkCancel("&OK", "&Cancel");
    SetReadOnly(IDC_TOOL_TYPE);
    SetReadOnly(IDC_TOOL_CLASS);
    SetDlgItemText(IDC_TOOL_TYPE, toolTypeName);
    OnClicked(IDC_GEOMETRY, [this] { EditGeometry(m_data); });
    m_editGeometry = [this](tooleditor::HolderDetailsData& d) {
        if (!tooleditor::HoleToolFields(d.toolClass).empty()) {
            CHoleToolDlg hole(d.toolClass, d.geometry, this);
            if (hole.DoModal() != platform::IDOK)
                return false;
            d.geometry = hole.Values();
            return true;
        }
        if (d.toolClass == 10) {
            CCombinationToolDlg steps(d.geometry, this);
            if (steps.DoModal() != platform::IDOK)
                return false;
            d.geometry = steps.Values();
            return true;
        }
        CToolGeometryDlg dlg(d.toolClass, d.geometry, this);
        if (dlg.DoModal() != platform::IDOK)
            return false;
        d.geometry = dlg.Geometry();
        return true;
    };
}

bool CHolderDetailsDlg::OnInitDialog()
{
    SetDlgItemText(IDC_TOOL_CLASS, platform::LoadString(25030u + static_cast<unsigned>(m_data.toolClass)));
    SetDlgItemText(IDC_IDENTIFICATION, m_data.identification);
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
    const bool ok = m_editGeometry && m_editGeometry(data);
    m_nGeometryResult = ok ? 1 : 2;
    return ok;
}

bool CHolderDetailsDlg::ReadCuttingFactors(tooleditor::HolderDetailsData& data)
{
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
    m_data.coolant = checked == 0 ? 0 : checked - IDC_FLOOD;
    if (tooleditor::ValidateTool(*this, m_data))
        EndDialog(platform::IDOK);
}

CToolGeometryDlg::CToolGeometryDlg(int toolClass, const tooldb::ToolDbRecord& geometry, QWidget* parent)
    : platform::Dialog(parent, platform::LoadString(25030u + static_cast<unsigned>(toolClass))), m_geometry(geometry)
{
    const auto* info = tooldb::ToolTableInfo::ForClass(toolClass);
    const auto* def = info ? tooldb::ToolDbSchema::FindToolDbTable(info->table) : nullptr;
    int field = 6000;
    if (def != nullptr)
        for (const auto& c : def->columns) {
            if (!detail_CHolderDetailsDlg::IsGeometryColumn(c.name))
                continue;
            const bool text = c.type == platform::DbType::Text;
            const bool integer = c.type == platform::DbType::Long || c.type == platform::DbType::Integer;
            m_columns.push_back({c.name, ++field, text, integer});
            const bool holder = c.name == "strISOHolderStyle";
            if (!holder && c.name != "strISOBarStyle") {
                AddEdit(field, c.name);
                continue;
            }
            // The style comes with its standard approach angle from the style dialog.
            BeginRow();
            AddEdit(field, c.name);
            const int styleField = field;
            const int picker = field + 500;
            AddButton(picker, ".....");
            EndRow();
            OnClicked(picker, [this, holder, styleField] {
                const auto kind = holder ? tooleditor::HolderKind::External : tooleditor::HolderKind::Bar;
                CHolderStyleDlg dlg(kind, this);
                dlg.m_strChosenStyle = GetDlgItemText(styleField);
                dlg.m_nStyleIndex = tooleditor::HolderStyleIndex(kind, dlg.m_strChosenStyle);
                if (dlg.DoModal() != platform::IDOK)
                    return;
                SetDlgItemText(styleField, dlg.m_strChosenStyle);
                if (const int angle = FieldOf(holder ? "dCuttingAngle" : "dCutEdgeAngle"))
                    platform::SetDlgItemDouble(*this, angle, "%.5f", dlg.m_dApproachAngle);
            });
        }
    AddOkCancel("&OK", "&Cancel");
}

int CToolGeometryDlg::FieldOf(const std::string& column) const
{
    for (const auto& c : m_columns)
        if (platform::Database::EqualNoCase(c.name, column))
            return c.field;
    return 0;
}

bool CToolGeometryDlg::OnInitDialog()
{
    for (const auto& c : m_columns) {
        if (c.text)
            SetDlgItemText(c.field, m_geometry.GetText(c.name));
        else if (c.integer)
            SetDlgItemText(c.field, std::to_string(m_geometry.GetLong(c.name)));
        else
            platform::SetDlgItemDouble(*this, c.field, "%.5f", m_geometry.GetDouble(c.name));
    }
    return true;
}

void CToolGeometryDlg::OnOK()
{
    tooldb::ToolDbRecord read = m_geometry;
    for (const auto& c : m_columns) {
        if (c.text) {
            read.Set(c.name, GetDlgItemText(c.field));
            continue;
        }
        double v = 0.0;
        if (!platform::GetDlgItemDouble(*this, c.field, v, -99999.999, 99999.999, platform::LoadString(40318)))
            return;
        if (c.integer)
            read.Set(c.name, static_cast<long long>(v));
        else
            read.Set(c.name, v);
    }
    m_geometry = read;
    EndDialog(platform::IDOK);
}
