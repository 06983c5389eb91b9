/*
 * Sends geometry out by two routes. Lines, arcs, triangles and the grid go to OpenGL in world
 * coordinates, while pixel markers and the rubber band are first turned into device coordinates by
 * UCtoLP and then drawn through a device context. Colour, thickness and style are set before a
 * primitive, and the overloads without them draw with the attributes already in force. A display
 * list is recorded between BeginDisplayList and EndDisplayList and replayed by its id. Picking
 * runs in a fixed order: StartPickingProcess, then LoadName before each object is drawn, then
 * EndPickingProcess.
 */
#pragma once
// The renderer of one OpenGL window: world window and projection, view
// rotations and saved views, drawing state, primitives, display lists,
// picking and the rubber band drawn over the finished picture. It is the
// drawing target of the model's entities. It draws into
// whatever OpenGL context is current; when it has a window it makes that
// window's context current before it touches OpenGL outside a frame.
#include "opengl/CViewList.h"
#include "opengl/GlRecords.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/DrawingTarget.h"

#include <vector>

// A forward declaration is enough here, because this header handles the window through pointers
// alone.
class GlWindow;
using CPoint = platform::Point;

// The overriding methods can be reached through a DrawingTarget reference; the other overloads,
// the views and picking need the concrete type.
class COpenGL : public platform::DrawingTarget {
public:
    COpenGL();
    ~COpenGL() override;
    // A copy would hold the same raw context pointers and the same display list ids as the
    // original, so copying and assignment are ruled out.
    COpenGL(const COpenGL&) = delete;
    COpenGL& operator=(const COpenGL&) = delete;

    // --- Rendering context and frame ---------------------------------------
    // Sets up rendering into the window (whose context must exist and is made
    // current); 1 on success, 0 on any failure. nullptr renders into whatever
    // context is current.
    int InitializeOpenGL(GlWindow* pWnd);
    int SetupPixelFormat();
    void InitializePalette(void* hdc = nullptr);
    void MakeCurrentWindow(int invalidate);
    void DeleteDc();
    void OnSize(const unsigned int& type, const int& cx, const int& cy);
    int OnQueryNewPalette();
    int OnPaletteChanged(GlWindow* pFocusWnd);
    platform::DeviceContext* GetOpenGlDC() const { return m_pOpenGlDC; }
    // May be null. MarkPoint and the rubber band test for that and then draw nothing, while the
    // OpenGL primitives do not use this context.
    platform::DeviceContext* GetDrawingDC() const override { return m_pDrawingDC; }
    GlWindow* GetWindow() const { return m_pWindow; }
    // Tells the renderer its window before the context exists (for screen
    // measurements); InitializeOpenGL does the rest.
    void SetWindow(GlWindow* pWnd) { m_pWindow = pWnd; }

    void SetLights();
    void PrepareForDrawing();
    void PostDrawing();
    void PostRenderScene() {}

    // --- Drawing state -----------------------------------------------------
    void SetColor(const unsigned long& colour) override;
    void SetLineThickness(const float& thickness);
    void SetPointThickness(const float& thickness);
    void SetStyle(const unsigned int& style);
    void SetDrawingProperties(const unsigned long& colour, const float& pointThickness,
                              const float& lineThickness, const unsigned int& style);
    // The stored values returned by these getters are also what the DrawArc, DrawEllipse and
    // DrawPoint overloads without attributes pass on to the full versions.
    void GetCurrentColor(unsigned long& colour) const { colour = m_currentColor; }
    void GetLineThickness(float& thickness) const { thickness = m_fLineThickness; }
    void GetPointThickness(float& thickness) const { thickness = m_fPointThickness; }
    void GetStyle(unsigned int& style) const { style = m_nLineStyle; }
    void SetBKColor(unsigned long colour) { m_bkColor = colour; }
    unsigned long GetBKColor() const { return m_bkColor; }
    void SetOperationType(unsigned int type) { m_nOperationType = static_cast<int>(type); }
    void SetDrawingMode(unsigned int mode) { m_nDrawingMode = static_cast<int>(mode); }
    int GetDrawingMode() const { return m_nDrawingMode; }
    // Chooses the rubber band figure: 1 is a line, 2 a rectangle, and 0 makes DragEntity return at
    // once. The value must stay the same between drawing a figure and erasing it, since erasing
    // draws the same figure again.
    void SetDragEntity(unsigned int kind) { m_nDragEntity = kind; }
    unsigned int GetDragEntity() const { return m_nDragEntity; }
    // The height at which DrawGrid places its points.
    void SetCurrentZ(const double& z) { m_dCurrentZ = z; }
    double GetCurrentZ() const { return m_dCurrentZ; }
    // Half the width of the cross drawn by DrawPoint, in world units. MarkPoint_OpenGL also falls
    // back on it when it is given a size of 0, and then reads it as pixels if its size is in
    // pixels.
    void SetPointSize(const double& size) { m_dPointSize = size; }
    double GetPointSize() const override { return m_dPointSize; }
    void SetPanOffset(double x, double y) { m_dPan[0] = x; m_dPan[1] = y; }
    // Picking is on for the value 1 alone: StartPickingProcess and LoadName compare with 1, so
    // another non-zero value leaves both without effect.
    void SetPicking(int enabled) { m_nPicking = enabled; }
    int IsPickingEnabled() const { return m_nPicking; }

    // --- World window, transforms and views --------------------------------
    void SetWorldWindow(double xmin, double ymin, double xmax, double ymax);
    void SetXandYScaleRatio(double xmin, double ymin, double xmax, double ymax, int widen);
    // The results come as both minima and then both maxima, whereas m_world stores minimum and
    // maximum side by side for each axis. Take care not to mix the two orders.
    void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const override;
    void GetWorldWindow(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                        double* zmax) const;
    void SetScaleRatio();
    void Set_Projections();
    void Set_Ortho();
    double GetXScale() const { return m_dXScale; }
    double GetYScale() const override { return m_dYScale; }
    void GetViewPort(int& x, int& y, int& width, int& height);
    void GetDeviceExtent(int& width, int& height) const;
    void SetWindowLimits(const double& xmin, const double& ymin, const double& zmin,
                         const double& xmax, const double& ymax, const double& zmax);
    void GetWindowLimits(double& xmin, double& ymin, double& zmin, double& xmax, double& ymax,
                         double& zmax) const;

    void UCtoLP(const rxyzcoord_record& p, CPoint* q) override;
    void UCtoLP(double x, double y, double z, CPoint* q);
    // Takes its point by non-const reference and changes it in place, so a caller that still needs
    // the original passes a copy, as DragDevicePoints does.
    void UCtoLP1(rxyzcoord_record& p) const;
    // The way back from device to world coordinates. MarkPoint_OpenGL pairs it with UCtoLP to find
    // out how long a number of pixels is in the world.
    void LPtoUC(const CPoint& q, rxyzcoord_record* p, const int& raw) override;
    void DPtoLP(CPoint&) const {}
    void LPtoUC1(rxyzcoord_record*) const {}

    void ZoomToLimits();
    void ZoomAll(double& xmin, double& ymin, double& zmin, double& xmax, double& ymax,
                 double& zmax);
    void Zooming(const rxyzcoord_record& a, const rxyzcoord_record& b);
    void Panning(const rxyzcoord_record& a, const rxyzcoord_record& b);
    void RealTimePanning(const rxyzcoord_record& a, const rxyzcoord_record& b, int store);
    void RealTimeZooming(const rxyzcoord_record& a, const rxyzcoord_record& b);
    void RealTimeRotate(const rxyzcoord_record&, const rxyzcoord_record&) {}
    void IncrementalPanning(int direction, double fraction);
    void IncrementalZooming(int direction, double fraction);
    void Rotate(const double& dx, const double& dy, const double& dz);
    void RotateAboutPoint(const double& ax, const double& ay, const double& az, const double& px,
                          const double& py, const double& pz);
    void SetRotationAngle(const double& x, const double& y, const double& z);
    void SetRotationAngle(const double* x, const double* y, const double* z);
    void GetRotationAngle(double& x, double& y, double& z) const;

    void SetCurrentView(int code);
    void SetCurrentView(const int& code, const int& mode);
    int GetCurrentView() const { return m_nViewCode; }
    void AddPrevSetting();
    void AddViewListNode();
    void ZoomPrev();
    void ResetPrveViewLimits(unsigned int mode);
    int IsPrveViewPresent() const;
    void StoreViewLimits();
    void SetViewLimits();
    // Returned by reference, so the list is not copied. References to its entries can become
    // invalid when a view is added or removed.
    const std::vector<CViewList>& GetPrevViewList() const { return m_prevViews; }
    const std::vector<CViewList>& GetViewLimitsList() const { return m_viewLimits; }

    void SetCurrentXYZ(double x, double y, double z);
    void GetCurrentXYZ(double& x, double& y, double& z) const;

    // --- Primitives and display lists --------------------------------------
    void DrawLine(const double& x1, const double& y1, const double& z1, const double& x2,
                  const double& y2, const double& z2, const unsigned long& colour,
                  const float& thickness, const unsigned int& style) override;
    void DrawLine(const double& x1, const double& y1, const double& z1, const double& x2,
                  const double& y2, const double& z2) override;
    void DrawArc(const arctype_record& arc, const double& z, const unsigned long& colour,
                 const float& thickness, const unsigned int& style) override;
    void DrawArc(const arctype_record& arc, const double& z);
    void DrawArc(const arctype_record& arc, const unsigned long& colour, const float& thickness,
                 const unsigned int& style);
    void DrawArc(const arctype_record& arc);
    void DrawHelicalArc(const arctype_record& arc, const double& zStart, const double& zEnd,
                        const unsigned long& colour, const float& thickness,
                        const int& direction);
    void DrawEllipse(const ellipticalArc_record& e, const unsigned long& colour,
                     const float& thickness, const unsigned int& style);
    void DrawEllipse(const ellipticalArc_record& e);
    void DrawTriangle(rxyzcoord_record p1, rxyzcoord_record p2, rxyzcoord_record p3,
                      rxyzcoord_record normal, int begin, int withNormal,
                      const unsigned long& colour, const float& thickness,
                      const unsigned int& style);
    void DrawTriangle(rxyzcoord_record p1, rxyzcoord_record p2, rxyzcoord_record p3,
                      rxyzcoord_record normal, int begin, int withNormal);
    void DrawPoint(const rxyzcoord_record& p, const unsigned long& colour,
                   const float& pointThickness);
    void DrawPoint(const rxyzcoord_record& p);
    // Draws the marker as OpenGL lines at the depth of p, so it is part of the scene and can be
    // recorded in a display list. The size is in world units unless inPixels is 1. Kinds are 0
    // cross, 1 square, 2 circle and 4 circle with cross.
    void MarkPoint_OpenGL(const rxyzcoord_record& p, const int& kind, const unsigned long& colour,
                          const double& size, const int& inPixels) override;
    // Draws through the drawing device context instead of OpenGL, so the size is in pixels at
    // every zoom and the marker cannot be recorded in a display list. It knows kind 3, a diamond,
    // besides the kinds of MarkPoint_OpenGL.
    void MarkPoint(const rxyzcoord_record& p, const int& kind, const int& sizePixels,
                   const unsigned long& colour);
    // The same marker into the given device context (a window's layer drawn
    // afresh at every paint).
    void MarkPointOn(platform::DeviceContext& dc, const rxyzcoord_record& p, int kind, int sizePixels,
                     unsigned long colour);
    void DrawFilledRect(const rxyzcoord_record& a, const rxyzcoord_record& b,
                        const unsigned long& colour);
    void DrawIrregularPolygon(rxyzcoord_record* points, const int& count,
                              const unsigned long& colour);
    void DrawGrid(const double& spacing);
    void DrawAxis();
    void DrawCylinder_Mill(const double& d1, const double& d2, const double& h);

    // Returns 0 when no list could be opened. EndDisplayList belongs only after a non-zero result.
    unsigned int BeginDisplayList() override;
    void EndDisplayList() override;
    void DrawDisplayList(int id) override;
    void DeleteDisplayList(unsigned int id) override;
    void TransalteDisplayList(const unsigned int& id, const double& dx, const double& dy,
                              const double& dz) override;
    void TransalteDisplayList(const unsigned int* id, const double* dx, const double* dy,
                              const double* dz);
    const std::vector<unsigned int>& GetDisplayListIds() const { return m_displayLists; }

    void StartPickingProcess(int x, int y);
    void LoadName(unsigned int name);
    // Leaves name as it was unless exactly one hit was recorded, so the caller should set it to a
    // "nothing found" value first.
    void EndPickingProcess(unsigned int& name);
    void ProcessHit(unsigned int name);

    // Call it with erase 0 for the first figure, with erase and draw both 1 for each move, and
    // with draw 0 to remove the last figure. The argument previous must be the point last passed
    // as current.
    void DragEntity(const rxyzcoord_record& anchor, const rxyzcoord_record& current,
                    const rxyzcoord_record& previous, int erase, int draw);
    void DragLine(const rxyzcoord_record& a, const rxyzcoord_record& b);
    void DragRect(const rxyzcoord_record& a, const rxyzcoord_record& b);
    void DragEntity(CPoint, CPoint) {}

private:
    // False means there is no context to work in; the display list and picking methods then return
    // without calling OpenGL.
    bool BindContext();
    // StartPickingProcess calls this too, so that the picking pass sees the model turned as it is
    // on the screen.
    void ApplyViewRotation();
    void FitScalesToExtent();
    void KeepHeightInWiderWindow();
    // The device extent's width from the pixel aspect of the whole screen's
    // client area, or of the window's own client area.
    void ReadDeviceExtent(bool wholeScreen);
    void SetRotationForView(int code);
    void WindowOfView(const double box[6], double& x0, double& y0, double& x1, double& y1) const;
    void ObliqueWindow(const double box[6], double& x0, double& y0, double& x1,
                       double& y1) const;
    void FitAndProject();
    void ReadMatrices();
    void DrawCircleMarker(const rxyzcoord_record& p, double radius);
    void DrawDragFigure(const rxyzcoord_record& a, const rxyzcoord_record& b);
    // The drag points a and b in device coordinates of the drawing surface.
    void DragDevicePoints(const rxyzcoord_record& a, const rxyzcoord_record& b, CPoint& qa,
                          CPoint& qb);
    bool RestoreNewestView(int viewCode, int drawingMode);

    int m_nPixelFormat = 0;
    bool m_bHasContext = false;
    // Target of the pixel markers and the rubber band; null switches both off.
    platform::DeviceContext* m_pDrawingDC = nullptr;
    platform::DeviceContext* m_pOpenGlDC = nullptr;
    GlWindow* m_pWindow = nullptr;
    // Holds x, y, width and height in the order of GL_VIEWPORT. StartPickingProcess reads it
    // afresh, because it needs the height to turn the mouse position upside down.
    int m_viewport[4] = {0, 0, 0, 0};
    double m_modelMatrix[16] = {};
    double m_projMatrix[16] = {};
    std::vector<CViewList> m_prevViews;
    std::vector<CViewList> m_viewLimits;
    double m_dXScale = 0.0;
    double m_dYScale = 0.0;
    // The starting window is 560 wide and 400 high. DrawGrid and DrawAxis take their reach from
    // these values.
    double m_world[6] = {-90.0, 470.0, -80.0, 320.0, -10.0, 100.0};  // xmin xmax ymin ymax zmin zmax
    int m_deviceExtent[2] = {1000, 1000};
    double m_limits[6] = {-90.0, 470.0, -80.0, 320.0, -10.0, 100.0};
    double m_currentXYZ[3] = {0.0, 0.0, 0.0};
    int m_nViewCode = 3;
    int m_nDrawingMode = 0;
    float m_rotation[3] = {0.0f, 0.0f, 0.0f};
    double m_dPan[2] = {0.0, 0.0};
    int m_nOperationType = 0;
    unsigned int m_nDragEntity = 0;
    unsigned long m_bkColor = 0;
    // Colours are packed with red in the lowest byte, then green, then blue, so 0xFF0000 is pure
    // blue.
    unsigned long m_currentColor = 0;
    float m_fLineThickness = 1.0f;
    float m_fPointThickness = 1.0f;
    unsigned int m_nLineStyle = 0;
    // BeginDisplayList appends each new id, so the ids stand in order of creation.
    std::vector<unsigned int> m_displayLists;
    // Room for one hit record with one name, which takes four entries: the number of names, the
    // nearest depth, the farthest depth and the name. A second record does not fit, and
    // EndPickingProcess relies on that overflow to turn down an ambiguous pick.
    unsigned int m_selectBuffer[5] = {0, 0, 0, 0, 0};
    int m_nPicking = 0;
    double m_dCurrentZ = 0.0;
    double m_dPointSize = 5.0;
};
