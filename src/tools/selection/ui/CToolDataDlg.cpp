/*
 * Runs the selection of a single tool for an operation, either a new one or an existing one handed
 * in for change. The state sits in m_data, which the controls, the ToolChoiceControls helper and
 * the checks share; the helper handles library, tree, tool and material picks. Build lays out the
 * controls, OnInitDialog then fills them and hides what the class or this form of the dialog
 * doesn't show. OnOK checks the fields first and the whole selection second, and the caller
 * fetches the result through CreateSelectedTool.
 */
#include "tools/selection/ui/CToolDataDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/OperationToolRules.h"
#include "tools/selection/ToolSheetRules.h"
#include "tools/selection/ui/CToolDataPage1.h"
#include "tools/selection/ui/CToolDataWnd.h"
#include "tools/selection/ui/ReferenceEdgePicture.h"
#include "tools/selection/ui/ToolChoiceControls.h"
#include "tools/selection/ui/ToolPictures.h"
#include "tools/model/ToolClasses.h"

#include <QFrame>
#include <QGroupBox>

// Members are initialised in the order of their declaration, so m_data has to be declared ahead of
// m_documentTools: it reads the list that the next initialiser moves away.
CToolDataDlg::CToolDataDlg(int operationKind, int machineKind, const toolselection::SheetSetUp& setUp,
                           std::vector<toolselection::DocumentTool> documentTools,
                           platform::Database* db, QWidget* parent)
    : platform::Dialog(parent),
      m_data(operationKind, machineKind, setUp, documentTools),
      m_documentTools(std::move(documentTools)),
      m_pDb(db)
{
    SetHelpContext(platform::kDialogHelpBase + 3109);
    m_data.singleDialog = true;
    m_data.safeHeight = 3.0;
    Build();
}

// Takes over the caller's tool. Unlike the constructor above, it sets no safe height of its own
// and has the names looked up in the database.
CToolDataDlg::CToolDataDlg(std::unique_ptr<CToolData> tool, int operationKind,
                           std::vector<toolselection::DocumentTool> documentTools,
                           platform::Database* db, QWidget* parent)
    : platform::Dialog(parent),
      m_data(std::move(tool), operationKind),
      m_documentTools(std::move(documentTools)),
      m_pDb(db)
{
    m_data.singleDialog = true;
    m_data.LookUpNames(db);
    Build();
}

// Defaulted here, where ToolChoiceControls is a complete type, because deleting it through
// m_pChoice needs the full definition.
CToolDataDlg::~CToolDataDlg() = default;

void CToolDataDlg::Build()
{
    ToolChoiceControls::Options options;
    options.copyRowOnPick = false;
    options.treeForm = 1;
    m_pChoice = std::make_unique<ToolChoiceControls>(m_data, *this, m_pDb, options);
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
    AddEdit(5148, "Tool number", 6473);
    AddEdit(5150, "Length offset number", 6475);
    AddEdit(5153, "Diameter offset number", 5664);
    AddOkCancel("&OK", "&Cancel");
    AddButton(9, "&Help");
    AddButton(5501, "&Options >>");
    AddButton(7059, "Create &tool geometry text file");
    // The etched line the dialog ends at: what lies below it keeps its
    // values and takes part in the checks, but is out of sight.
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    AddControl(5576, line);
    // The pointer is kept so that OnInitDialog can hide everything down to the matching EndGroup
    // with a single call.
    m_pLowerPart = BeginGroup(platform::IDC_STATIC, "");
    m_pLowerPart->setFlat(true);
    AddEdit(5127, "Safe height", 6471);
    AddStatic(6935, "from work surface");
    AddToolPlacementRow(*this);
    BeginGroup(5650, "At start of tool");
    BeginRow();
    AddStatic(6478, "Spindle direction");
    AddRadioButton(5130, "CW", true);
    AddRadioButton(5132, "CCW");
    AddRadioButton(5136, "Stop");
    toolselection_ui::AddSpindleClip(*this, 6886);
    EndRow();
    BeginRow();
    AddStatic(6480, "Coolant");
    AddRadioButton(5138, "Flood", true);
    AddRadioButton(5071, "Through tool");
    AddRadioButton(5053, "Mist ");
    AddRadioButton(5059, "Off");
    EndRow();
    EndGroup();
    AddEndOfToolGroup(*this);
    AddButton(6389, "&Save as default");
    EndGroup();
    for (int id : {5496, 5495, 5494, 5650, 5649})
        SetControlTextColor(id, platform::RGB(0, 0, 255));
    OnSelChange(6377, [this] { m_pChoice->OnLibrarySelected(); });
    OnSelChange(5013, [this] { m_pChoice->OnToolChosen(GetCurSel(5013)); });
    OnSelChange(6857, [this] { m_pChoice->OnMaterialSelected(); });
    OnClicked(5164, [this] { m_pChoice->EditToolGeometry(); });
    // The edge goes into the data at once, without waiting for the next exchange, because
    // ShowReferenceEdge picks its bitmap from the data.
    OnClicked(5419, [this] {
        m_data.referenceEdge = 0;
        ShowReferenceEdge();
    });
    OnClicked(5432, [this] {
        m_data.referenceEdge = 1;
        ShowReferenceEdge();
    });
    // The position in the array is the stored value, 0 CW, 1 CCW, 2 stop, so it must follow the
    // order of the radio buttons.
    const int spindle[] = {5130, 5132, 5136};
    for (int i = 0; i < 3; ++i)
        OnClicked(spindle[i], [this, i] {
            m_data.spindleDirection = i;
            ShowSpindleClip();
        });
    const int coolant[] = {5138, 5071, 5053, 5059};
    for (int i = 0; i < 4; ++i)
        OnClicked(coolant[i], [this, i] { m_data.coolant = i; });
    m_ask = [](unsigned id) { return platform::ShowMessageId(id, platform::MB_YESNO); };
}

// Radio groups are named by their first button and exchange an index; CheckFields takes -1 to mean
// that no button is chosen.
void CToolDataDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Radio(5138, m_data.coolant);
    dx.Radio(5130, m_data.spindleDirection);
    dx.Text(5153, m_data.diameterOffset);
    dx.Text(5150, m_data.lengthOffset);
    dx.Text(5148, m_data.toolNumber);
    dx.Text(5127, m_data.safeHeight);
    dx.Radio(5440, m_data.toolMounting);
    dx.Radio(5447, m_data.turretPosition);
    dx.Check(5648, m_data.goToToolChange);
    dx.Check(5647, m_data.stopCoolant);
    dx.Check(5646, m_data.stopSpindle);
    dx.Radio(5419, m_data.referenceEdge);
}

bool CToolDataDlg::OnInitDialog()
{
    auto* picture = new CToolDataWnd;
    picture->CreateChildWindow(5093, this, GetDlgItem(5093));
    picture->SetCurrentView(3);
    m_pChoice->SetPicture(picture);
    m_pChoice->FillLibraryCombo();
    const int toolClass = m_data.m_nToolClass;
    if (m_data.m_bModify != 0) {
        setWindowTitle(QString::fromStdString(GetToolClassDisplayName(toolClass)));
        // Loading has to come first: the block's hand decides the spindle direction below, so hand
        // 0 ends as direction 1 and checks the CCW button.
        if (CToolData* copy = m_data.GetToolCopy())
            m_data.LoadParametersFromTool(*copy);
        m_pChoice->UpdateToolPicture();
        if (!m_data.selectedToolName.empty())
            SetDlgItemText(7124, m_data.selectedToolName);
        // Every class takes its spindle direction from the hand here.
        if (m_data.block.hand == 0 || m_data.block.hand == 1)
            m_data.spindleDirection = toolselection::SpindleDirectionForHand(m_data.block.hand);
        static const int kSpindle[] = {5130, 5132, 5136};
        // Keeps a direction such as -1 from indexing outside the three ids.
        if (m_data.spindleDirection >= 0 && m_data.spindleDirection <= 2)
            CheckRadioButton(5130, 5136, kSpindle[m_data.spindleDirection]);
    }
    const bool grooving = toolclass::IsGrooving(toolClass);
    for (int id : {5494, 5419, 5432, 6876})
        ShowDlgItem(id, grooving);
    if (grooving)
        ShowReferenceEdge();
    if (toolClass == toolclass::kFaceGroove) {
        SetDlgItemText(5419, platform::LoadString(25857));
        SetDlgItemText(5432, platform::LoadString(25858));
    }
    // These classes lose both the mounting and the turret choice, then classes up to kTrepan and
    // end mills get the turret controls back. CheckFields asks only for choices that are visible,
    // so a hidden mounting may stay unset.
    if ((toolclass::IsRotating(toolClass)) || toolClass == toolclass::kForm) {
        for (int id : {5496, 5447, 5452, 5495, 5440, 5497})
            ShowDlgItem(id, false);
        const bool turret = toolClass <= toolclass::kTrepan || toolClass == toolclass::kEndMill;
        for (int id : {5496, 5447, 5452})
            ShowDlgItem(id, turret);
    }
    if (m_data.m_bModify == 0) {
        m_pChoice->ApplyDefaults(m_pDefaults);
        // The saved edge reached the data after the radios were set.
        if (grooving) {
            // An edge other than 1 shows as the first button, so one of the two is checked
            // whatever value was saved.
            CheckDlgButton(5419, m_data.referenceEdge == 1 ? platform::BST_UNCHECKED : platform::BST_CHECKED);
            CheckDlgButton(5432, m_data.referenceEdge == 1 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
            ShowReferenceEdge();
        }
    }
    // Hidden controls still exist and are still read: CheckFields wants 1 to 999 in 5148, 5150 and
    // 5153, so their values have to be good before the dialog opens.
    for (int id : {6471, 5127, 6935, 7059, 5501, 6473, 5148, 6475, 5150, 5664, 5153, 6881, 7124, 6880,
                   6857, 9})
        ShowDlgItem(id, false);
    m_pLowerPart->setVisible(false);
    // Comes last because the tool's hand or the defaults may have changed the direction above.
    ShowSpindleClip();
    return true;
}

void CToolDataDlg::ShowSpindleClip()
{
    m_strClip = toolselection_ui::ShowSpindleClip(*this, 6886,
                                                  toolselection::SpindleClipStringId(m_data.spindleDirection));
}

void CToolDataDlg::ShowReferenceEdge()
{
    toolselection_ui::SetReferenceEdgePicture(*this, 6876, ReferenceEdgeBitmap(m_data.m_nToolClass, m_data.referenceEdge));
}

bool CToolDataDlg::CheckFields()
{
    for (int id : {5150, 5148, 5153}) {
        int value = 0;
        if (!platform::GetDlgItemIntId(*this, id, value, 1, 999, 40869))
            return false;
    }
    if (!UpdateData(true))
        return false;
    struct Unset {
        int first;
        int value;
        unsigned message;
    };
    // The table copies the values, so it has to be built after UpdateData has brought the radio
    // choices into m_data.
    const Unset unset[] = {{5130, m_data.spindleDirection, 40249},
                           {5138, m_data.coolant, 40250},
                           {5440, m_data.toolMounting, 40251},
                           {5447, m_data.turretPosition, 40252}};
    for (const Unset& u : unset)
        if (IsDlgItemVisible(u.first) && u.value == -1) {
            platform::ShowFieldErrorId(*this, u.first, u.message);
            return false;
        }
    int focus = 0;
    // A result of 0 means the choice is complete; otherwise it is the message to show, and focus
    // names the control it belongs to.
    if (const unsigned message = m_pChoice->CheckChoice(focus)) {
        platform::ShowFieldErrorId(*this, focus, message);
        return false;
    }
    return true;
}

void CToolDataDlg::OnOK()
{
    // Without a working tool OK does nothing, and the dialog stays open without a message.
    if (m_data.GetWorkingTool() == nullptr)
        return;
    if (!CheckFields())
        return;
    // Both groups must be on show to count as offered; a class that shows only the turret passes
    // false.
    const bool mountingOffered = IsDlgItemVisible(5440) && IsDlgItemVisible(5447);
    const toolselection::SheetCheck check = m_data.ValidateDialog(m_documentTools, mountingOffered, m_ask);
    if (!check.Passed()) {
        // kSilentStop keeps the dialog open too, but without a message.
        if (check.messageId != toolselection::SheetCheck::kSilentStop)
            platform::ShowFieldErrorId(*this, check.focusControl, check.messageId);
        return;
    }
    EndDialog(platform::IDOK);
}

void CToolDataDlg::OnCancel()
{
    m_data.Cancel();
    // The picture lets go of its tool so that it doesn't go on drawing one from the abandoned
    // selection. There may be no picture yet, since OnInitDialog creates it.
    if (m_pChoice->Picture() != nullptr)
        m_pChoice->Picture()->SetTool(nullptr);
    platform::Dialog::OnCancel();
}

// Gives the caller ownership of the tool, made from the state the dialog left in m_data.
std::unique_ptr<CToolData> CToolDataDlg::CreateSelectedTool(int workMaterialId)
{
    return m_data.CreateSelectedTool(workMaterialId, m_pDb);
}

unsigned CToolDataDlg::GetHelpContext() const
{
    // Looked up on each call by the operation kind, so the id follows the operation and not the
    // tool class.
    const toolselection::OperationToolRule* rule = toolselection::FindOperationToolRule(m_data.m_nOperationType);
    return rule != nullptr ? rule->dataHelp : 0u;
}
