/*
 * Runs the page on which a tool is picked, working on the data object it shares with the sheet.
 * ToolChoiceControls does the picking of library, type, tool and material; the handlers here only
 * pass selections on to it. The reference edge is kept here instead: a click writes it to the
 * sheet's data, and the bitmap follows from that value and the tool class. Leaving the page needs
 * a valid choice, and applying hands over to the sheet's check of both pages.
 */
#include "tools/selection/ui/CToolDataPage1.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"
#include "tools/selection/ui/CToolDataSheet.h"
#include "tools/selection/ui/CToolDataWnd.h"
#include "tools/selection/ui/ReferenceEdgePicture.h"
#include "tools/selection/ui/ToolChoiceControls.h"
#include "tools/model/ToolClasses.h"

CToolDataPage1::CToolDataPage1(CToolDataSheet& sheet)
    : platform::PropertyPage("Tool"), m_sheet(sheet)
{
    // Must exist before Build, which calls CreateTree on it.
    m_pChoice = std::make_unique<ToolChoiceControls>(sheet.Data(), *this, sheet.GetDatabase(),
                                                     ToolChoiceControls::Options{});
    Build();
    OnSelChange(6377, [this] { m_pChoice->OnLibrarySelected(); });
    OnSelChange(5013, [this] { m_pChoice->OnToolChosen(GetCurSel(5013)); });
    OnSelChange(6857, [this] { m_pChoice->OnMaterialSelected(); });
    OnClicked(5164, [this] { m_pChoice->EditToolGeometry(); });
    OnClicked(5419, [this] {
        // The click stores the edge at once, because ShowReferenceEdgePicture reads it from the
        // data and not from the radios.
        m_sheet.Data().referenceEdge = 0;
        ShowReferenceEdgePicture();
    });
    OnClicked(5432, [this] {
        m_sheet.Data().referenceEdge = 1;
        ShowReferenceEdgePicture();
    });
}

// Defined here because the header only forward-declares ToolChoiceControls, and unique_ptr needs
// the full type to delete it.
CToolDataPage1::~CToolDataPage1() = default;

void CToolDataPage1::Build()
{
    AddStatic(5560, "Tool library");
    AddComboBox(6377);
    AddStatic(6467, "Select tool type");
    m_pChoice->CreateTree();
    AddStatic(6878, "Select tool");
    AddListBox(5013);
    AddEdit(7124, "Selected tool", 6881);
    AddListBox(6857, "Select tool material", false, 6880);
    AddEdit(5093);
    AddButton(5164, "Edit tool geometry");
    AddToolPlacementRow(*this);
    AddEdit(5148, "Tool number", 6473);
    AddEdit(5150, "Length offset number", 6475);
    AddEdit(5153, "Diameter offset number", 5664);
    for (int id : {5496, 5495, 5494})
        SetControlTextColor(id, platform::RGB(0, 0, 255));
}

QTreeWidget* CToolDataPage1::Tree() const
{
    return m_pChoice->Tree();
}

CToolDataWnd* CToolDataPage1::Picture() const
{
    return m_pChoice->Picture();
}

int ReferenceEdgeBitmap(int toolClass, int edge)
{
    // An edge other than 0 or 1, such as -1 for no radio chosen, has no bitmap.
    if (edge != 0 && edge != 1)
        return 0;
    if (toolClass == toolclass::kFaceGroove)
        return edge == 0 ? 378 : 379;
    // The numbers run the other way round here: edge 0 gives 381 and edge 1 gives 380, while a
    // face groove gives 378 and 379.
    if (toolclass::IsRadialGrooving(toolClass))
        return edge == 0 ? 381 : 380;
    return 0;
}

void CToolDataPage1::ShowReferenceEdge()
{
    const int edge = m_sheet.Data().referenceEdge;
    // Only 1 selects the second radio; each other value shows as the first.
    CheckDlgButton(5419, edge == 1 ? platform::BST_UNCHECKED : platform::BST_CHECKED);
    CheckDlgButton(5432, edge == 1 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    ShowReferenceEdgePicture();
}

void CToolDataPage1::ShowReferenceEdgePicture()
{
    m_nReferenceEdgeBitmap = ReferenceEdgeBitmap(m_sheet.Data().m_nToolClass, m_sheet.Data().referenceEdge);
    toolselection_ui::SetReferenceEdgePicture(*this, 6876, m_nReferenceEdgeBitmap);
}

void CToolDataPage1::DoDataExchange(platform::DataExchange& dx)
{
    toolselection::CToolSheetData& data = m_sheet.Data();
    dx.Text(5153, data.diameterOffset);
    dx.Text(5150, data.lengthOffset);
    dx.Text(5148, data.toolNumber);
    dx.Radio(5440, data.toolMounting);
    dx.Radio(5447, data.turretPosition);
    // The radio index is the stored edge, so 5419 stands for 0 and 5432 for 1, matching the click
    // handlers.
    dx.Radio(5419, data.referenceEdge);
}

bool CToolDataPage1::OnInitDialog()
{
    toolselection::CToolSheetData& data = m_sheet.Data();
    auto* picture = new CToolDataWnd;
    picture->CreateChildWindow(5093, this, GetDlgItem(5093));
    picture->SetCurrentView(3);
    // Has to come before UpdateToolPicture below, and Picture() also gets the window from
    // m_pChoice.
    m_pChoice->SetPicture(picture);
    m_pChoice->FillLibraryCombo();
    if (data.m_bModify != 0) {
        // The tab names the class of the tool being modified.
        if (data.m_nToolClass >= 1)
            SetCaption(platform::LoadString(25030u + static_cast<unsigned>(data.m_nToolClass)));
        if (CToolData* copy = data.GetToolCopy())
            data.LoadParametersFromTool(*copy);
        m_pChoice->UpdateToolPicture();
        if (!data.selectedToolName.empty())
            SetDlgItemText(7124, data.selectedToolName);
    }
    const int toolClass = data.m_nToolClass;
    const bool grooving = toolclass::IsGrooving(toolClass);
    for (int id : {5494, 5419, 5432, 6876})
        ShowDlgItem(id, grooving);
    // The class is known here only for a tool being modified or a preset one; other classes leave
    // the edge controls hidden.
    if (grooving)
        ShowReferenceEdgePicture();
    if (toolClass == toolclass::kFaceGroove) {
        SetDlgItemText(5419, platform::LoadString(25857));
        SetDlgItemText(5432, platform::LoadString(25858));
    }
    if (data.m_bModify == 0) {
        m_pChoice->ApplyDefaults(m_sheet.m_pDefaults);
        // The saved edge reached the data after the radios were set: show
        // it, or leaving the page would copy the old radio back.
        if (grooving)
            ShowReferenceEdge();
    }
    // Hidden but not removed: DoDataExchange still moves the numbers and placement radios through
    // them, and the sheet reads the captions of 6880 and 6881 for its "Save as default" rows.
    for (int id : {6473, 5148, 6475, 5150, 5664, 5153, 6881, 7124, 6880, 6857, 5496, 5447, 5452,
                   5495, 5440, 5497})
        ShowDlgItem(id, false);
    return true;
}

bool CToolDataPage1::OnKillActive()
{
    int focus = 0;
    // CheckChoice returns a message id, 0 when the choice is complete, and sets focus to the
    // control at fault. Returning false keeps the user on this page.
    if (const unsigned message = m_pChoice->CheckChoice(focus)) {
        platform::ShowFieldErrorId(*this, focus, message);
        return false;
    }
    return platform::PropertyPage::OnKillActive();
}

bool CToolDataPage1::OnApply()
{
    return m_sheet.ValidateSelection();
}

void CToolDataPage1::OnCancel()
{
    m_sheet.Data().Cancel();
    // The picture holds the tool by bare pointer, so it is set to null and a later paint shows the
    // empty view. There is no picture before OnInitDialog has run.
    if (Picture() != nullptr)
        Picture()->SetTool(nullptr);
    platform::PropertyPage::OnCancel();
}
