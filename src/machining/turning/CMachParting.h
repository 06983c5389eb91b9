#pragma once
// The parting operation: a grooving tool plunges at one Z from the blank's
// outer radius to an inner radius, optionally pecking, with a reduced feed
// near the end, optionally cutting a chamfer or radius on the corner of the
// part first.
#include <cstdint>
#include <string>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/turning/TurningOperationSupport.h"

class CContour;
class CTavZezaPartingDefaults;
class CToolData;
class CWorkSetUp;

class CMachParting : public CMachiningData {
    TAVO_DECLARE_SERIAL(CMachParting)
public:
    enum : int { PARTING = opkind::kParting };

    CMachParting();
    ~CMachParting() override;

    void Serialize(platform::Archive& ar) override;
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return PARTING; }
    int GenerateToolpath(CToolpathContext& context) override;
    void GetCuttingData(double* feed, double* speed, int) const override;
    double GetPassFeedRate(int) const override { return dFeed; }
    // What the last generation could not do as asked: a corner it could not
    // cut, a cut that reaches the chuck jaws.
    std::string GetGenerationWarning() const override { return m_generationWarning; }

    void InitFromDefaults(const CMachParting* previous, const CTavZezaPartingDefaults* defaults,
                          const CToolData* tool, const CWorkSetUp* workSetUp);
    // 40527 when the picked Z lies more than 1e-05 outside the blank's Z
    // extent, else 0.
    static int CheckPartingZ(const CContour& blank, double z);
    // Start and end radius from the blank's crossings with the line Z = p.x.
    void SetDiametersFromBlank(const CContour& blank, const rxyzcoord_record& p);
    // Caches the tool width, reference corner and clearances; accepts every tool.
    int TakeTool(const CToolData* tool, const CWorkSetUp* workSetUp);
    int ComputeSpindleSpeed();
    void ComputeCuttingPower(double kc, double width, double efficiency, int ownData,
                             double ownFeed, double ownSpeed);
    bool GetGraphCuttingValues(GraphCuttingValues& values) const override;
    void SetGraphCuttingValues(const GraphCuttingValues& values) override;
    void ComputeGraphPower(const GraphPowerRequest& request) override;
    // The Z of every motion: the picked Z, one tool width less with the
    // left reference corner.
    double ToolpathZ() const;

    // ---- stored fields --------------------------------------------------------------
    rxyzcoord_record ptPartingPoint{turning_ops::kUnset, turning_ops::kUnset, 0.0};
    double dSafeApproach = 0.0;
    std::int32_t bPeckingRequired = 0;
    double dPeckDepth = 0.0;
    double dStartRadius = 0.0;
    double dEndRadius = 0.0;
    double dReducedFeedRadius = turning_ops::kUnset;
    double dCuttingSpeed = 0.0;
    double dFeed = 0.0;
    double dReducedFeedFactor = 0.0;
    std::int32_t nRetractPosition = 0;
    double dRetractDistance = 0.0;
    std::int32_t nApproachMode = -1;
    double dOvershoot = 0.0;
    std::int32_t nPartingType = 2;
    double dCornerFeedFactor = 1.0;
    double dCornerSize = 2.0;

    int GetConstantCuttingSpeed() const { return m_nConstantSurfaceSpeed; }
    void SetConstantCuttingSpeed(int on) { m_nConstantSurfaceSpeed = on; }
    double GetLimitingSpindleSpeed() const { return m_dSurfaceSpeed; }
    void SetLimitingSpindleSpeed(double rpm) { m_dSurfaceSpeed = rpm; }

    // ---- working fields ---------------------------------------------------------------
    double dToolNoseRadius = 0.0;
    double dNoseOffsetZ = 0.0;
    double dNoseOffsetX = 0.0;
    double dToolWidth = 0.0;
    int nToolReferenceSide = -1;
    double dClearanceZ = 0.0;
    double dClearanceODRadius = 0.0;
    double dClearanceIDRadius = 0.0;
    CWorkSetUp* pWorkSetUp = nullptr;
    const CToolData* pTool = nullptr;

private:
    int RunGeneration(CToolpathContext& context);
    void Approach(double zt);
    int StraightParting(double zt, double reducedRadius);
    int CornerParting(double zt, double reducedRadius, const CContour& stock, const CContour* part);
    void NoteCornerLeft(unsigned message, double z, double x, double outsideLength);
    void NoteJawsInTheCut();
    // The plunge from the current radius to E, pecking when asked, with
    // the reduced feed from Rr on (also when Rr lies within the last peck).
    void PlungeToEnd(double zt, double from, double reducedRadius);
    void Retract(double zt);
    void SetNoseOffsets();

    std::string m_generationWarning;
};
