#pragma once
// What an interactive command needs of the main view, as a small interface:
// its command state, the drawing, the entry bar, the snap settings and the
// end of the command. The view implements it; tests implement it without a
// window and drive the step handlers directly.
#include <memory>
#include <vector>

#include "core/PointRecord.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"

class CEntryBar;
class CTavEntity;
namespace platform {
class DeviceContext;
}

class CCommandHost {
public:
    virtual ~CCommandHost() = default;

    virtual int& Step() = 0;
    virtual int CurrentCommand() const = 0;
    virtual CEntityList* Drawing() = 0;
    virtual CEntryBar& EntryBar() = 0;
    // Ends the running command (the view's OnDone).
    virtual void Done() = 0;
    virtual void Invalidate() {}
    // The rubber band of the next moves: -1 none, 1 line from the anchor.
    virtual void SetRubberBand(int kind, const rxyzcoord_record& anchor) = 0;
    // Marks a point on the screen (the marked-point fields).
    virtual void MarkPoint(const rxyzcoord_record&) {}

    // Snap settings and the pick aperture in world units.
    struct SnapSettings {
        int snap = 1;
        int grid = 0;
        double gridSpacing = 10.0;
        int end = 1, mid = 1, centre = 1, intersection = 1, gridPoint = 1;
        double aperture = 5.0;
    };
    virtual SnapSettings Snaps() const = 0;

    // ---- object picks and selection ----------------------------------------
    // Shows the 'Select object' dialog with the candidates; the user's choice
    // comes back as the same step with m_pChosenEntity set.
    virtual void ShowSelectObject(const std::vector<CTavEntity*>&) {}
    // The view's input mode (1 pick input, 2 after a refused pick or a
    // window, 3 window selection by the W key).
    virtual void SetInputMode(int mode) { m_nInputMode = mode; }
    // The colour in which selected objects are drawn.
    virtual unsigned SelectionColour() const { return 0x0000FF; }
    // The object chosen in the 'Select object' dialog, null when none.
    CTavEntity* m_pChosenEntity = nullptr;
    // 1 once objects have been put into the selection.
    int m_bObjectsSelected = 0;

    // ---- windows, options and questions of the edit commands ----
    virtual int GetInputMode() const { return m_nInputMode; }
    // The layer dialog of the layer copies (20089 destination, 20352
    // source): 1 with the chosen layer and the 'Use new layer properties'
    // flag, 0 when cancelled.
    virtual int ChooseLayer(int /*commandId*/, int& /*layerId*/, int& /*useProperties*/) { return 0; }
    // Shows or hides the option dialog of Radius (20069) or Chamfer (20070).
    virtual void ShowOptions(int /*commandId*/, bool /*show*/) {}
    // The entities with these ids moved: operations that use them must be
    // computed again.
    virtual void EntitiesChanged(const std::vector<unsigned>& /*ids*/) {}
    virtual platform::DeviceContext* DrawingDC() { return nullptr; }

    int m_nInputMode = -1;
    // Radius and chamfer options, kept between runs.
    double m_dFilletRadius = 1.0;
    int m_nFilletArcType = 0;
    double m_dChamferDistance1 = 1.0;
    double m_dChamferDistance2 = 1.0;
    int m_nChamferType = 0;
    int m_bTrimObjects = 1;
    int m_bExtendObjects = 1;
    int m_bAllowCorner = 0;
    // Contour radius: the picked contour and the two side circles.
    int m_nPickedContourId = 0;
    rxyzcoord_record m_markedMidPoint{-999999.999, -999999.999, 0.0};
    // Entities drawn over the drawing while a command runs (the side circles
    // of Contour radius, solutions offered for a choice by click); never part
    // of it: a chosen one is copied in with an undo record, and the host
    // empties this list whenever a command ends.
    CEntityList m_tempEntities;
    // Copy from layer: the source layer and the properties flag.
    std::vector<unsigned> m_idList;

    // The command's input points.
    rxyzcoord_record m_firstPoint{};
    rxyzcoord_record m_secondPoint{};
    rxyzcoord_record m_thirdPoint{};

    // ---- candidates of the construction commands ---------------------------
    // The pick aperture in world units.
    virtual double Aperture() const { return Snaps().aperture; }
    // Takes every marked point off the screen.
    virtual void ClearMarkedPoints() {}
    rxyzcoord_record m_fourthPoint{};
    // A value kept between steps (included angle, chord, radius, direction).
    double m_dArcValue = 0.0;
};
