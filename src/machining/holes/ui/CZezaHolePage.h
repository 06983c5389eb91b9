#pragma once
// The main page of a lathe hole operation sheet: the operation name, the
// work face, the safe approach, the depths, the dwell, the tool axis, the
// cutting data and the return Z, checked when the page is left. The seven
// page classes of the family differ in their fields and the order of their
// checks, which the kind selects. The page never touches the operation:
// the opener copies values in before and out after OK.
#include <string>

#include "platform/ui/PropertyPage.h"

class CContour;
class CTavDefaults;
class CToolData;

class CZezaHolePage : public platform::PropertyPage {
public:
    enum Kind { DRILL, PECK_DRILL, DEEP_DRILL, COUNTERSINK, FINISH_BORE, REAM, TAP };

    CZezaHolePage(int templateId, const std::string& caption, Kind kind);

    Kind GetPageKind() const { return m_kind; }
    int GetTemplateId() const { return m_nTemplateId; }
    // The edit ids of this page's fields.
    int WorkFaceId() const;
    int SafeApproachId() const;
    int HoleDepthId() const;
    int ReturnZId() const;
    int ToolAxisId() const;
    // The picture control (7044 drilling, 7280 countersink; 0 none) and the
    // bitmap it shows: the counterbore in counterbore mode, the centre
    // drill in centre drill mode.
    int PictureId() const;
    int PictureBitmap() const;
    static constexpr int kNameId = 5858;
    static constexpr int kToolTipId = 6195;
    static constexpr int kDwellId = 6083;
    static constexpr int kCuttingSpeedId = 6250;
    static constexpr int kFeedRateId = 6021;
    static constexpr int kPeckDepthId = 6237;
    static constexpr int kDwellAtStartId = 6099;
    static constexpr int kBoreDiameterId = 6213;
    static constexpr int kRadialShiftId = 6217;
    static constexpr int kRetractFeedId = 6378;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // The checks of the fields that "Save as default" stores (the safe
    // approach, the dwells and the kind's own); false at the first fault.
    bool ReadDefaultsFields();

    // ---- values (the opener's) -------------------------------------------------------
    std::string m_strName;
    double m_dCuttingSpeed = 0.0;
    double m_dDwell = 0.0;
    double m_dFeedRate = 0.0;
    double m_dHoleDepth = 0.0;
    double m_dReturnZ = -999999.999;
    double m_dToolTipDepth = 0.0;
    double m_dWorkFaceZ = 0.0;
    double m_dToolAxisX = 0.0;
    double m_dSafeApproach = 0.0;
    double m_dPeckDepth = 0.0;
    double m_dDwellAtStart = 0.0;
    double m_dBoreDiameter = 0.0;
    double m_dRadialShift = 0.0;
    double m_dRetractFeedRate = 0.0;
    int m_nDwellUnit = 0;
    int m_nDwellAtStartUnit = 0;
    // 1 counterbore mode of the drilling page.
    int m_nMode = 0;
    // 1 centre drill mode of the countersink page.
    int m_nCenterDrillMode = 0;
    // Taken from the sheet; not owned.
    const CToolData* m_pTool = nullptr;
    CTavDefaults* m_pDefaults = nullptr;
    int m_nInch = 0;
    const CContour* m_pBlank = nullptr;

private:
    void Build();
    void Fill();
    void FollowDepth();
    bool Read(int id, double& value, double low, double high, const std::string& message,
              bool emptyGivesZero = false);
    bool CheckName();
    bool CheckReturnZ();
    bool CheckToolTip();
    bool CheckPeckDepth();
    bool CheckChamfer();
    bool CheckWorkFaceOnBlank();
    bool HasToolTip() const;
    bool HasToolAxis() const;
    int DwellSecondsId() const;
    int DwellRotationsId() const;

    Kind m_kind;
    int m_nTemplateId;
    // The work face Z and the blank's Z of a question answered No in this
    // editing: the same pair is not asked again when the page is left
    // again (for the other tab, and back).
    double m_dDeclinedWorkFaceZ = -999999.999;
    double m_dDeclinedBlankZ = -999999.999;
};
