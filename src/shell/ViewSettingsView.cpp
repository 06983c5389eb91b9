// The main view's settings moved between the view's members and the plain
// settings record that the profile and old documents are read into.
#include "commands/ViewSettings.h"
#include "shell/CTAVOView.h"

namespace detail_ViewSettingsView {

// Takes a full snapshot of the settings. It is the counterpart of ToView: a setting added to one
// must be added to the other, or loading would drop it or write back a default.
viewsettings::ViewSettings FromView(CTAVOView& view)
{
    viewsettings::ViewSettings s;
    s.arcResolution = view.m_nArcResolution;
    s.grid = view.m_bGrid;
    s.ortho = view.m_bOrtho;
    s.snap = view.m_bSnap;
    s.axis = view.m_bAxis;
    s.snapToGrid = view.m_bSnapToGrid;
    s.snapToEnd = view.m_bSnapToEnd;
    s.snapToMid = view.m_bSnapToMid;
    s.snapToCenter = view.m_bSnapToCenter;
    s.snapToIntersection = view.m_bSnapToIntersection;
    s.gridSize = view.m_dGridSize;
    s.aperture = view.m_dAperture;
    // The record has no depth limits; the two z values are fetched because the call wants them and
    // are then dropped.
    double zmin = 0.0, zmax = 0.0;
    view.GetWindowLimits(s.minX, s.minY, zmin, s.maxX, s.maxY, zmax);
    // This colour is static, shared by all views, whereas the highlight colour below is asked of
    // this view.
    s.selectedObjectColor = static_cast<std::uint32_t>(CTAVOView::GetSelectedObjectColor());
    s.printArea = view.m_nPrintArea;
    s.printScale = view.m_nPrintScale;
    s.plotUnits = view.m_dPlotUnits;
    s.drawingUnits = view.m_dDrawingUnits;
    s.pickDistance = view.m_dPickDistance;
    s.highlightColor = view.GetHighlightColor();
    return s;
}

void ToView(const viewsettings::ViewSettings& s, CTAVOView& view)
{
    view.m_nArcResolution = s.arcResolution;
    view.m_bGrid = s.grid;
    view.m_bOrtho = s.ortho;
    view.m_bSnap = s.snap;
    view.m_bAxis = s.axis;
    view.m_bSnapToGrid = s.snapToGrid;
    view.m_bSnapToEnd = s.snapToEnd;
    view.m_bSnapToMid = s.snapToMid;
    view.m_bSnapToCenter = s.snapToCenter;
    view.m_bSnapToIntersection = s.snapToIntersection;
    view.m_dGridSize = s.gridSize;
    view.m_dAperture = s.aperture;
    // As the record carries no depth, the z limits become zero whenever settings are applied.
    view.SetWindowLimits(s.minX, s.minY, 0.0, s.maxX, s.maxY, 0.0);
    CTAVOView::SetSelectedObjectColor(static_cast<int>(s.selectedObjectColor));
    view.m_nPrintArea = s.printArea;
    view.m_nPrintScale = s.printScale;
    view.m_dPlotUnits = s.plotUnits;
    view.m_dDrawingUnits = s.drawingUnits;
    view.m_dPickDistance = s.pickDistance;
    view.SetHighlightColor(s.highlightColor);
}

}  // namespace detail_ViewSettingsView

// The record starts from the view's present values, so a setting that the reader leaves alone is
// written back as it was.
void CTAVOView::LoadViewSettings()
{
    viewsettings::ViewSettings s = detail_ViewSettingsView::FromView(*this);
    viewsettings::LoadViewSettings(s);
    detail_ViewSettingsView::ToView(s, *this);
    m_bViewSettingsLoaded = 1;
}

void CTAVOView::SaveViewSettings()
{
    viewsettings::SaveViewSettings(detail_ViewSettingsView::FromView(*this));
}

// The record is applied whatever the result, and the result of the read goes to the caller
// unchanged. Starting from the view's values keeps the fields after a damaged place as they were.
int CTAVOView::ReadOldViewBlock(platform::Archive& ar)
{
    viewsettings::ViewSettings s = detail_ViewSettingsView::FromView(*this);
    const int read = viewsettings::ReadOldViewBlock(ar, s);
    // The fields read before a damaged place stay applied.
    detail_ViewSettingsView::ToView(s, *this);
    return read;
}
