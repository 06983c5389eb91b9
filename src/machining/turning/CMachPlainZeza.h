#pragma once
// The operation data of plain turning and plain facing: straight passes
// between two picked points, then a finish along the part side.
#include <memory>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/turning/CMachContourZeza.h"

class TurningWork;

class CMachPlainZeza : public CMachContourZeza {
    TAVO_DECLARE_SERIAL(CMachPlainZeza)
public:
    enum : int { PLAIN_TURN = opkind::kPlainTurn, PLAIN_FACE = opkind::kPlainFace };

    CMachPlainZeza();
    ~CMachPlainZeza() override;

    void Serialize(platform::Archive& ar) override;
    CMachPlainZeza* AsPlainTurning() override { return this; }
    const CMachPlainZeza* AsPlainTurning() const override { return this; }
    void InitializeFromDefaults(const CMachContourZeza* previous,
                                const CTavContourZezaDefaults* defaults, const CToolData* tool,
                                const CWorkSetUp* workSetUp) override;
    int GenerateToolpath(CToolpathContext& context) override;
    // 1 done, 0 refused.
    virtual int AssignTool(const CToolData& tool);
    // The contour layout with a third marker at the corner point; the
    // operation's mirror image is drawn in the operation's colour.
    void DrawLayoutGL(COpenGL* gl, CToolData* tool, CTavEntity* shown, platform::COLORREF colour,
                      int show) override;
    void DrawLayoutDC(CToolData* tool, CTavEntity* shown, int unused, int show,
                      platform::DeviceContext* dc) override;

    // ---- machining area ---------------------------------------------------------
    int SetOrientationCode();
    void SetBlankLineDirections();
    int ProjectPickedPoints(rxyzcoord_record start, rxyzcoord_record end);
    int ProjectToBlank(const rxyzcoord_record& from, const rxyzcoord_record& far,
                       rxyzcoord_record& out) const;
    bool IsOnRaySide(const rxyzcoord_record& candidate, const rxyzcoord_record& from) const;
    int AdjustMachiningPoints();
    int BuildFinishBoundary();
    int ApplyOvershoot();
    void BuildFinishProfileCopy();
    // The material available between the picked points, for the dialog.
    int CheckRawMaterial(double& availableX, double& availableZ, const CToolData& tool,
                         const CContour& blank, const CContour& part);

    // ---- finish motions -----------------------------------------------------------
    void OutputFinishApproach();
    void OutputFinishCut();
    void OutputFinishClimb();
    void OutputFinishRetract();
    void OutputFinishRapidRetract();
    static int TrimBelowAxis(CContour& contour);

    double m_dOvershoot = 0.0;
    std::int32_t m_nRayDirection = 0;
    std::int32_t m_nOvershootRequired = 0;
    std::int32_t m_nStartOnPart = 0;
    std::int32_t m_nEndOnPart = 0;
    rxyzcoord_record m_WorkStart{kUnset, kUnset, kUnset};
    rxyzcoord_record m_WorkEnd{kUnset, kUnset, kUnset};
    rxyzcoord_record m_WorkCorner{kUnset, kUnset, kUnset};
    rxyzcoord_record m_CornerPoint{kUnset, kUnset, kUnset};

    // The working state of the last generation.
    TurningWork& Work() { return *m_pWork; }

private:
    int GenerateArea(CToolpathContext& context);
    int PrepareBoundary();
    int FindAreaPoints(CContour& section, bool keepFinal);
    // Where the stock an operation before this one left ends inside the
    // area, going back from the area's end (1 start, 2 end) along its end
    // member: the member is shortened to there, into out; 0 when the
    // member meets no stock.
    int TrimAreaEndToStock(int end, rxyzcoord_record& out);
    void OutputEndPosition();

    std::unique_ptr<TurningWork> m_pWork;
};
