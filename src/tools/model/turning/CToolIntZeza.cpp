/*
 * Stores and copies an internal turning bar, picks the builder for its outline and plans its way
 * to the tool change. The outline is chosen from a table by the first letter of the bar style and
 * by the insert shape, with a general row behind it for pairs that have no builder of their own.
 * BuildOutline runs the chosen member function and then mirrors the result if the two recorded
 * hands differ. The motion planner works apart from this, on the inherited motion list.
 */
#include "tools/model/turning/CToolIntZeza.h"

#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolIntZeza, platform::VERSIONABLE_SCHEMA | 4)

namespace detail_toolIntZeza {

using Builder = CToolIntZeza::Builder;

// One row of the bar style table: the builder for each insert shape C .. W.
struct BarStyleRow {
    char style;
    // Indexed directly by nInsertShape, 0 to 6. A nullptr means that the style has no builder for
    // that shape, and ChooseBuilder then turns to kOtherBarRow.
    Builder shapes[7];
};

const BarStyleRow kBarStyleRows[] = {
    {'F', {&CToolIntZeza::BuildStyleFRhombicC, &CToolIntZeza::BuildStyleFRhombicDV, nullptr,
           nullptr, &CToolIntZeza::BuildStyleFTriangle, &CToolIntZeza::BuildStyleFRhombicDV,
           nullptr}},
    {'J', {nullptr, &CToolIntZeza::BuildStyleJRhombic, nullptr, nullptr, nullptr,
           &CToolIntZeza::BuildStyleJRhombic, nullptr}},
    {'K', {&CToolIntZeza::BuildStyleKRhombic, nullptr, nullptr, &CToolIntZeza::BuildStyleKSquare,
           &CToolIntZeza::BuildStyleKTriangle, nullptr, nullptr}},
    {'L', {&CToolIntZeza::BuildStyleLRhombicC, &CToolIntZeza::BuildStyleLRhombicDV, nullptr,
           nullptr, &CToolIntZeza::BuildStyleLTriangle, &CToolIntZeza::BuildStyleLRhombicDV,
           &CToolIntZeza::BuildStyleLTrigon}},
    {'Q', {nullptr, &CToolIntZeza::BuildStyleQRhombic, nullptr, nullptr, nullptr,
           &CToolIntZeza::BuildStyleQRhombic, nullptr}},
    {'U', {nullptr, &CToolIntZeza::BuildStyleURhombic, nullptr, nullptr,
           &CToolIntZeza::BuildStyleUTriangle, &CToolIntZeza::BuildStyleURhombic, nullptr}},
};

// All seven entries are filled, and they must stay so: this row is the last resort, with no
// further fallback behind it.
const BarStyleRow kOtherBarRow = {
    '\0', {&CToolIntZeza::BuildDefaultRhombicC, &CToolIntZeza::BuildDefaultRhombicDV,
           &CToolIntZeza::BuildDefaultRound, &CToolIntZeza::BuildDefaultSquare,
           &CToolIntZeza::BuildDefaultTriangle, &CToolIntZeza::BuildDefaultRhombicDV,
           &CToolIntZeza::BuildDefaultTrigon}};

// Only the first letter of the style counts. An empty style becomes '\0', which matches no listed
// row, so it ends at kOtherBarRow like an unlisted letter.
const BarStyleRow& RowOfBarStyle(const std::string& style)
{
    const char letter = style.empty() ? '\0' : style[0];
    for (const BarStyleRow& row : kBarStyleRows)
        if (row.style == letter)
            return row;
    return kOtherBarRow;
}

}  // namespace detail_toolIntZeza

CToolIntZeza::CToolIntZeza() = default;

void CToolIntZeza::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring()) {
        // The order of fields is the archive format; the reading branch below has to repeat it
        // exactly.
        ar << dBarDiameter << dBarLength << dCutEdgeAngle << dCutEdgeLength
           << dInscribedCircleDiameter << dToolNoseAngle << dToolNoseRadius << dTipOffset;
        ar << nInsertShape << iToolHand << nBarStyleCode << strISOBarStyle;
    } else {
        ar >> dBarDiameter >> dBarLength >> dCutEdgeAngle >> dCutEdgeLength >>
            dInscribedCircleDiameter >> dToolNoseAngle >> dToolNoseRadius >> dTipOffset;
        ar >> nInsertShape >> iToolHand >> nBarStyleCode >> strISOBarStyle;
    }
    RefuseDamagedValues(ar,
                        {dBarDiameter, dBarLength, dCutEdgeLength, dInscribedCircleDiameter,
                         dToolNoseRadius, dTipOffset},
                        {dCutEdgeAngle, dToolNoseAngle});
}

std::unique_ptr<CToolData> CToolIntZeza::Clone() const
{
    auto copy = std::make_unique<CToolIntZeza>();
    copy->dBarDiameter = dBarDiameter;
    copy->dBarLength = dBarLength;
    copy->dCutEdgeAngle = dCutEdgeAngle;
    copy->dCutEdgeLength = dCutEdgeLength;
    copy->dInscribedCircleDiameter = dInscribedCircleDiameter;
    copy->dToolNoseAngle = dToolNoseAngle;
    copy->dToolNoseRadius = dToolNoseRadius;
    copy->dTipOffset = dTipOffset;
    copy->nInsertShape = nInsertShape;
    copy->iToolHand = iToolHand;
    copy->nBarStyleCode = nBarStyleCode;
    copy->strISOBarStyle = strISOBarStyle;
    CopyTo(*copy);
    return copy;
}

double CToolIntZeza::GetCutterSize(int* kind) const
{
    // The pointer is optional. Code 2 goes with a nose radius, where the grooving tools report 3
    // with a tip width.
    if (kind)
        *kind = 2;
    return GetNoseRadius();
}

// Style letter F with shape 0 gives BuildStyleFRhombicC, while F with shape 2 finds nullptr in its
// row and ends at BuildDefaultRound. Shape 9 with a nose angle of 55 gives BuildDefaultRhombicC,
// and with an angle of 0 no builder at all.
CToolIntZeza::Builder CToolIntZeza::ChooseBuilder() const
{
    // This test also guards the table lookups below, which index seven entries without a check of
    // their own.
    if (nInsertShape < 0 || nInsertShape > 6) {
        // An insert shape no table knows is laid as a rhombus of its nose
        // angle, as on the external tool; without one there is no insert.
        if (!(dToolNoseAngle > 0.0 && dToolNoseAngle < 180.0))
            return nullptr;
        return detail_toolIntZeza::kOtherBarRow.shapes[0];
    }
    // A bar style without a construction of its own for this insert holds
    // it at its approach angle as any other letter does: never no outline.
    if (Builder own = detail_toolIntZeza::RowOfBarStyle(strISOBarStyle).shapes[nInsertShape])
        return own;
    return detail_toolIntZeza::kOtherBarRow.shapes[nInsertShape];
}

int CToolIntZeza::BuildOutline()
{
    strBuildMessage.clear();
    // Stays the result when ChooseBuilder returns nullptr, so a tool without a usable insert still
    // reports TOOL_BUILD_OK.
    int status = TOOL_BUILD_OK;
    if (Builder builder = ChooseBuilder())
        status = (this->*builder)();
    // The member of this class hides one of the same name in CToolData, so the base one must be
    // qualified. The mirroring comes last because it acts on the outline already built.
    if (iToolHand != CToolData::iToolHand)
        MirrorForHandMismatch();
    return status;
}

int CToolIntZeza::BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double,
                                         double)
{
    ClearToolChangeMotions();
    // A bar inside the bore leaves it along Z before anything moves in X,
    // also when the next tool is called where this one stops.
    if (x < setUp.dClearanceZ)
        AddRapidMotion(setUp.dClearanceZ, kToolMotionUnset, kToolMotionUnset);
    // The list was cleared on entry, so it is empty here exactly when the bar already stood at or
    // beyond the clearance and needed no retract.
    if (bGoToToolChange == 0)
        return ToolChangeMotions.empty() ? 0 : 1;
    // The spindle stop is placed after any retract from the bore and before the travel to the
    // change position.
    AddMiscFunction(IDS_TOOL_SPINDLE_STOP);
    AddToolChangeMotion({dToolChangeZ, dToolChangeX * 0.5, kToolMotionUnset}, 0);
    return 1;
}
