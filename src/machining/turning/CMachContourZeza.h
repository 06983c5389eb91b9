#pragma once
// The operation data of contour turning and contour facing, and the base of
// the plain turning and multipass operations: the user's parameters stored
// in the document, the working geometry a generation rebuilds, and the tool
// values a generation takes from the chosen tool.
#include <cstdint>

#include "geometry/contour/Contour.h"
#include "machining/framework/operations/CMachiningData.h"

class CTavContourZezaDefaults;
class CToolData;
class CWorkSetUp;

class CMachContourZeza : public CMachiningData {
    TAVO_DECLARE_SERIAL(CMachContourZeza)
public:
    enum : int { CONTOUR_TURN = 20208, CONTOUR_FACE = 20209 };
    static constexpr double kUnset = -999999.999;

    CMachContourZeza();
    ~CMachContourZeza() override;

    void Serialize(platform::Archive& ar) override;
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return m_nOperationType; }

    int ComputeSpindleSpeeds(CContour* profile) override;
    void GetCuttingData(double* feed, double* speed, int pass) const override;
    void GetFirstSpindleValue(double* value) const override;
    double GetPassFeedRate(int pass) const override;
    int GetProcess() const override { return m_nProcess; }

    virtual int GetContourCommand() const { return m_nOperationType; }
    virtual void InitializeFromDefaults(const CMachContourZeza* previous,
                                        const CTavContourZezaDefaults* defaults,
                                        const CToolData* tool, const CWorkSetUp* workSetUp);
    virtual int IsAreaOperation(int) const { return 1; }
    virtual double GetDepthOfCut() const { return m_dDepthOfCut; }
    virtual double GetPassCuttingSpeed(int pass) const;

    // The base words that carry the turning values.
    int GetConstantCuttingSpeed() const { return m_nConstantSurfaceSpeed; }
    void SetConstantCuttingSpeed(int on) { m_nConstantSurfaceSpeed = on; }
    double GetLimitingSpindleSpeed() const { return m_dSurfaceSpeed; }
    void SetLimitingSpindleSpeed(double rpm) { m_dSurfaceSpeed = rpm; }
    int GetDoNotOutputAsCycle() const { return m_nWordF; }
    void SetDoNotOutputAsCycle(int flag) { m_nWordF = flag; }

    // Stored parameters.
    std::int32_t m_nPickedContourId = 0;
    std::int32_t m_nOperationType = 0;
    rxyzcoord_record m_StartPoint{kUnset, kUnset, kUnset};
    rxyzcoord_record m_EndPoint{kUnset, kUnset, kUnset};
    double m_dSafeApproachZ = 0.0;
    double m_dSafeApproachX = 0.0;
    double m_dFinishAllowanceX = 0.0;
    double m_dFinishAllowanceZ = 0.0;
    double m_dDepthOfCut = 0.0;
    std::int32_t m_nNoseRadiusCompensation = -1;
    double m_dFinishCuttingSpeed = 0.0;
    double m_dRoughCuttingSpeed = 0.0;
    double m_dRoughFeedRate = 0.0;
    double m_dFinishFeedRate = 0.0;
    std::int32_t m_nProcess = -1;
    double m_dRoughSurfaceFinish = 0.0;
    double m_dFinishSurfaceFinish = 0.0;
    double m_dRetractDistance = 0.0;
    double m_dPlungeFeedFactor = 0.0;
    std::int32_t m_nContouringCutInRoughing = 1;
    std::int32_t m_nEndPosition = 0;
    std::int32_t m_nAreaShape = 0;
    std::int32_t m_nStartJoin = 0;
    std::int32_t m_nEndJoin = 0;
    std::int32_t m_nPlungeMotion = 0;
    std::int32_t m_nApproachMode = 0;
    std::int32_t m_nCuttingEdgeGougeCheck = 0;
    std::int32_t m_nTrailingEdgeGougeCheck = 0;
    double m_dCuttingEdgeClearance = 0.0;
    double m_dTrailingEdgeClearance = 0.0;
    std::int32_t m_nSimpleBlankSection = 0;
    rxyzcoord_record m_MachiningStart{kUnset, kUnset, kUnset};
    std::int32_t m_nOrientationCode = -1;
    std::int32_t m_nOmitUndercuts = -1;
    std::int32_t m_nEndOfCutMotion = 0;

    // Working contours, never stored.
    CContour m_MachiningProfile;
    CContour m_BlankSection;
    CContour m_FinishProfile;
    CContour m_FinishProfileCopy;
    CContour m_PartSection;

    // Tool values taken at each generation.
    std::int32_t m_nToolSide = -1;
    double m_dTrailingEdgeAngle = 0.0;
    double m_dCuttingEdgeAngle = 0.0;
    double m_dNoseRadius = 0.0;
    std::int32_t m_nToolHand = -1;
    std::int32_t m_nToolClass = 0;
    double m_dToolOrientationAngle = 0.0;

protected:
    // Rough and finish speeds and feeds from the tool's cutting data.
    void TakeToolCuttingData(const CToolData& tool);
    // 5 both, 1 finishing only, 0 roughing only; both off keeps Process.
    void TakeProcessSwitches(int finishing, int roughing);
    // Copies the values the contour family's operations share with the one
    // made before with the same tool.
    void CopyCommonParameters(const CMachContourZeza& previous);
};

// Rounds a spindle value half away from zero.
double RoundSpindleValue(double value);
// The class whose values a tool gives: a form tool's base tool's class.
int EffectiveToolClass(const CToolData& tool);
// The defaults' tool approach and position after operation, by tool side.
int DefaultsApproach(const CTavContourZezaDefaults& defaults, int internal);
int DefaultsEndPosition(const CTavContourZezaDefaults& defaults, int internal);
int DefaultsOvershootRequired(const CTavContourZezaDefaults& defaults);
