/*
 * Runs the drawing's settings commands, each a handler that does its whole work in one call and
 * has no steps. Most follow one path: find the service, fill a dialog with the present value, show
 * it, and only after OK check the value, store it and ask for a redraw where the picture depends
 * on it. Cancel therefore changes nothing. The view holds most of the settings, the drawing holds
 * the type filter and the picking across layers, and the chaining tolerance is reached through
 * functions of its own. The registration at the end ties the handlers to menu items, keys and
 * check marks.
 */
#include "commands/ui/DrawingSettingsUi.h"

#include <string>
#include <utility>
#include <vector>

#include "commands/DrawingSettings.h"
#include "commands/ui/CApertureDlg.h"
#include "commands/ui/CDrawingLimitsDlg.h"
#include "commands/ui/CMaskSettingsDlg.h"
#include "commands/ui/CSnapSettingsDlg.h"
#include "commands/ui/CValueInputDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_drawingsettingsui {

using Switch = CDrawingSettingsView::Switch;

// The switch is a template argument, so one body gives the four handlers, each with the plain
// signature the registry takes.
template <Switch Which>
void Toggle(CommandContext& context)
{
    CDrawingSettingsView* view = context.Service<CDrawingSettingsView>();
    if (view == nullptr)
        return;
    view->Set(Which, !view->IsOn(Which));
    // The grid and the axis are drawn; Ortho and Snap only change the input.
    if (Which == Switch::kGrid || Which == Switch::kAxis)
        context.Invalidate();
}

// A size that can't be shown is refused with a message and the command ends; the old grid size
// stays, and the dialog doesn't open again by itself.
void OnGridSize(CommandContext& context)
{
    CDrawingSettingsView* view = context.Service<CDrawingSettingsView>();
    if (view == nullptr)
        return;
    CValueInputDlg dialog(context.DialogParent());
    dialog.m_strCaption = platform::LoadString(25016);
    dialog.m_dValue = view->GridSize();
    if (commandwindows::RunModal(dialog) != platform::IDOK)
        return;
    // Whether a grid can be shown depends on the zoom, so the test is made in window coordinates:
    // the origin and the point one grid cell away both ways are converted and compared. At 2
    // pixels to the unit, a size of 5 gives two points 10 pixels apart in each direction.
    int ax = 0, ay = 0, bx = 0, by = 0;
    view->ToWindow(0.0, 0.0, ax, ay);
    view->ToWindow(dialog.m_dValue, dialog.m_dValue, bx, by);
    if (!drawingsettings::GridDisplayable(ax, ay, bx, by)) {
        platform::ShowMessageId(40002, platform::MB_OK);
        return;
    }
    view->SetGridSize(dialog.m_dValue);
    context.Invalidate();
}

void OnLimits(CommandContext& context)
{
    CDrawingSettingsView* view = context.Service<CDrawingSettingsView>();
    if (view == nullptr)
        return;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    view->GetLimits(xmin, ymin, xmax, ymax);
    CDrawingLimitsDlg dialog(context.DialogParent());
    dialog.m_dYMin = ymin;
    dialog.m_dYMax = ymax;
    dialog.m_dXMin = xmin;
    dialog.m_dXMax = xmax;
    if (commandwindows::RunModal(dialog) != platform::IDOK)
        return;
    // Both minimum values go first, then both maximum values, unlike the order in which the dialog
    // is filled. All four are doubles, so the compiler wouldn't notice a swap.
    view->SetLimits(dialog.m_dXMin, dialog.m_dYMin, dialog.m_dXMax, dialog.m_dYMax);
}

void OnSnapSettings(CommandContext& context)
{
    CDrawingSettingsView* view = context.Service<CDrawingSettingsView>();
    if (view == nullptr)
        return;
    // This is a copy, so the view keeps its targets while the dialog is open. After OK the whole
    // copy goes back in one call, and a target the dialog doesn't show would keep its value.
    CDrawingSettingsView::SnapTargets to = view->SnapTo();
    CSnapSettingsDlg dialog(context.DialogParent());
    dialog.m_bSnapEnd = to.end;
    dialog.m_bSnapMid = to.mid;
    dialog.m_bSnapCentre = to.centre;
    dialog.m_bSnapIntersection = to.intersection;
    dialog.m_bSnapGrid = to.grid;
    if (commandwindows::RunModal(dialog) != platform::IDOK)
        return;
    to.end = dialog.m_bSnapEnd;
    to.mid = dialog.m_bSnapMid;
    to.centre = dialog.m_bSnapCentre;
    to.intersection = dialog.m_bSnapIntersection;
    to.grid = dialog.m_bSnapGrid;
    view->SetSnapTo(to);
}

void OnMaskSettings(CommandContext& context)
{
    CEntityList* drawing = context.Service<CEntityList>();
    if (drawing == nullptr)
        return;
    CMaskSettingsDlg dialog(context.DialogParent());
    dialog.m_nMask = drawing->GetTypeFilter();
    dialog.m_bAcrossLayers = drawing->GetPickOnAllLayers();
    if (commandwindows::RunModal(dialog) != platform::IDOK)
        return;
    drawing->SetTypeFilter(dialog.m_nMask);
    drawing->SetPickOnAllLayers(dialog.m_bAcrossLayers);
    // The type filter decides which objects are shown, so the display list made with the old
    // filter has to be dropped before the redraw.
    drawing->InvalidateDisplayList();
    context.Invalidate();
}

void OnAperture(CommandContext& context)
{
    CDrawingSettingsView* view = context.Service<CDrawingSettingsView>();
    if (view == nullptr)
        return;
    CApertureDlg dialog(context.DialogParent());
    dialog.m_nSize = view->Aperture();
    if (commandwindows::RunModal(dialog) != platform::IDOK)
        return;
    view->SetAperture(dialog.m_nSize);
    context.Invalidate();
}

void OnCircleResolution(CommandContext& context)
{
    CDrawingSettingsView* view = context.Service<CDrawingSettingsView>();
    if (view == nullptr)
        return;
    // The dialog opens again after a refused value and starts from the stored resolution, not from
    // the refused entry. Only an accepted value or Cancel leaves the loop.
    for (;;) {
        CValueInputDlg dialog(context.DialogParent());
        dialog.m_strCaption = platform::LoadString(25017);
        dialog.m_strLabel = platform::LoadString(40003);
        dialog.m_dValue = view->ArcResolution();
        if (commandwindows::RunModal(dialog) != platform::IDOK)
            return;
        // The dialog gives a double and the view takes a whole number; the conversion and the
        // range test are one call, with a negative result meaning refused.
        const int resolution = drawingsettings::CircleResolution(dialog.m_dValue);
        if (resolution < 0) {
            platform::ShowMessageId(40003, platform::MB_OK);
            continue;
        }
        view->SetArcResolution(resolution);
        context.Invalidate();
        return;
    }
}

bool AskColour(CommandContext& context, unsigned& colour)
{
    // The colour goes in as the dialog's first choice and comes back as the chosen one.
    return commandwindows::AskForColour(context.DialogParent(), colour);
}

void OnSelectedObjectColor(CommandContext& context)
{
    CDrawingSettingsView* view = context.Service<CDrawingSettingsView>();
    if (view == nullptr)
        return;
    unsigned colour = view->SelectedObjectColour();
    if (!AskColour(context, colour))
        return;
    // The check compares the choice with the layers' colours and needs their names for its
    // message. Without a drawing the list stays empty and the check runs without layers.
    std::vector<std::pair<unsigned, std::string>> layers;
    if (CEntityList* drawing = context.Service<CEntityList>())
        for (const auto& layer : drawing->GetLayerTable().GetLayerList())
            layers.emplace_back(layer->GetColor(), layer->GetName());
    std::string name;
    // The result is the number of the message to show. Any value other than the two tested below
    // counts as accepted, so a new refusal in the check needs a branch here as well.
    const unsigned message = drawingsettings::CheckSelectionColour(colour, layers, name);
    if (message == 40029) {
        platform::ShowMessageId(40029, platform::MB_OK);
    } else if (message == 40028) {
        // The text from the string table is the format and the name found by the check is put into
        // it.
        const std::string text = platform::LoadString(40028);
        platform::DoMessageBox(platform::FormatC(text.c_str(), name.c_str()), platform::MB_OK);
    } else {
        view->SetSelectedObjectColour(colour);
        context.Invalidate();
        return;
    }
    // The colour dialog opens again until the choice can be used or is cancelled.
    context.PostCommand(cmd::kSelectedObjectColor);
}

void OnHideBasicObjects(CommandContext& context)
{
    CEntityList* drawing = context.Service<CEntityList>();
    if (drawing == nullptr)
        return;
    // The new filter is worked out from the present one and no separate flag is kept, so this
    // command and Mask settings work on the same value and can't disagree.
    drawing->SetTypeFilter(drawingsettings::ToggleBasicObjects(drawing->GetTypeFilter()));
    drawing->InvalidateDisplayList();
    context.Invalidate();
}

void OnAccuracy(CommandContext& context)
{
    // The tolerance doesn't belong to the view, so no service is needed and no redraw is asked
    // for. A value out of range brings the dialog back with the stored tolerance.
    for (;;) {
        CValueInputDlg dialog(context.DialogParent());
        dialog.m_strCaption = platform::LoadString(25398);
        dialog.m_dValue = GetChainingTolerance();
        if (commandwindows::RunModal(dialog) != platform::IDOK)
            return;
        if (!drawingsettings::AccuracyInRange(dialog.m_dValue)) {
            platform::ShowMessageId(40304, platform::MB_OK);
            continue;
        }
        SetChainingTolerance(dialog.m_dValue);
        return;
    }
}

// The switches' menu items carry their check mark.
void AxisCheck(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.axis ? 1 : 0); }
// The state comes from the update context and not from the view, so these rules need no service.
void GridCheck(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.grid ? 1 : 0); }
void OrthoCheck(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.ortho ? 1 : 0); }
void SnapCheck(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.snap ? 1 : 0); }
// Pressed while the basic objects are hidden; offered in the Geometry mode only.
void HideBasicObjectsCheck(const UpdateUIContext& c, CmdUI& ui)
{
    // A command has a single update rule, so the shared one is called from here to set the
    // availability before the check mark is added.
    commandrules::DrawingCommand(c, ui);
    ui.SetCheck(c.basicObjectsHidden ? 1 : 0);
}

}  // namespace detail_drawingsettingsui

void drawingsettingsui::RegisterDrawingSettingsCommands(CommandRegistry& registry)
{
    using namespace detail_drawingsettingsui;
    constexpr unsigned kJob = menuplace::kJobMenu;
    constexpr const char* kSettings = "&NCprogram/S&ettings";
    // Spares the plain settings the repeated menu path and snap rule. Without keys the row is
    // registered as it is.
    const auto setting = [&](int id, const char* name, commandregistry::Handler run, commandregistry::UpdateRule rule,
                             const char* text, int order, bool checkable, const char* keys = nullptr) {
        CommandRegistration row = CommandRegistration{id, name, run, nullptr, kSnapInGeometryMode, rule}.InMenu(
            {kJob, kSettings, text, order, checkable});
        registry.Add(keys == nullptr ? row : row.WithKeys(keys));
    };
    // The text after the tab only shows the key in the menu; the last argument is what binds it.
    // The two must be changed together.
    setting(cmd::kGrid, "Grid", &Toggle<Switch::kGrid>, &GridCheck, "&Grid\tF5", 0, true, "F5");
    setting(cmd::kOrtho, "Ortho", &Toggle<Switch::kOrtho>, &OrthoCheck, "&Ortho\tF6", 10, true, "F6");
    setting(cmd::kSnap, "Snap", &Toggle<Switch::kSnap>, &SnapCheck, "S&nap\tF7", 20, true, "F7");
    setting(cmd::kAxis, "Axis", &Toggle<Switch::kAxis>, &AxisCheck, "A&xis\tF8", 30, true, "F8");
    setting(cmd::kGridSize, "Grid size", &OnGridSize, nullptr, "Grid si&ze", 40, false);
    setting(cmd::kLimits, "Limits", &OnLimits, nullptr, "&Limits", 50, false);
    setting(cmd::kSnapSettings, "Snap settings", &OnSnapSettings, nullptr, "&Snap settings", 60, false);
    setting(cmd::kMaskSettings, "Mask settings", &OnMaskSettings, nullptr, "&Mask settings", 70, false);
    setting(cmd::kAperture, "Aperture", &OnAperture, nullptr, "&Aperture", 80, false);
    setting(cmd::kCircleResolution, "Circle resolution", &OnCircleResolution, nullptr, "Circle &resolution", 90,
            false);
    setting(cmd::kSelectedObjectColor, "Selected object color", &OnSelectedObjectColor, nullptr,
            "Selected object color", 100, false);
    // Registered directly because it sits in the View menu and on a toolbar, neither of which the
    // helper above provides for.
    registry.Add(CommandRegistration{cmd::kHideBasicObjects, "Hide basic objects", &OnHideBasicObjects, nullptr,
                                     kSnapInGeometryMode, &HideBasicObjectsCheck}
                     .InMenu({kJob, "&View", "&Hide basic objects", 70, true})
                     .OnToolbar({toolbarplace::kViewBar, -10, "Show/Hide basic objects"}));
    // Has no menu place and no update rule here.
    registry.Add(CommandRegistration{cmd::kAccuracy, "Accuracy", &OnAccuracy, nullptr, kSnapInGeometryMode, nullptr});
}
