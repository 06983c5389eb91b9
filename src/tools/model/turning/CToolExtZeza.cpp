#include "tools/model/turning/CToolExtZeza.h"

#include "geometry/entities/StoredValues.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolExtZeza, platform::VERSIONABLE_SCHEMA | 4)

namespace detail_toolExtZeza {

using Builder = CToolExtZeza::Builder;

enum Shape { C = 0, D = 1, R = 2, S = 3, T = 4, V = 5, W = 6 };

// One row of the style table: the builder for each insert shape C .. W.
struct StyleRow {
    char style;
    Builder shapes[7];
};

const StyleRow kStyleRows[] = {
    {'A', {&CToolExtZeza::BuildStyleARhombic, &CToolExtZeza::BuildStyleARhombic,
           &CToolExtZeza::BuildStyleARound, nullptr, &CToolExtZeza::BuildStyleATriangle,
           &CToolExtZeza::BuildStyleARhombic, nullptr}},
    {'B', {&CToolExtZeza::BuildStyleBRhombic, nullptr, nullptr, &CToolExtZeza::BuildStyleBSquare,
           &CToolExtZeza::BuildStyleBTriangle, nullptr, nullptr}},
    {'C', {&CToolExtZeza::BuildStyleC, &CToolExtZeza::BuildStyleC, &CToolExtZeza::BuildStyleC,
           &CToolExtZeza::BuildStyleC, &CToolExtZeza::BuildStyleC, &CToolExtZeza::BuildStyleC,
           &CToolExtZeza::BuildStyleC}},
    {'D', {nullptr, nullptr, &CToolExtZeza::BuildStyleDRound, &CToolExtZeza::BuildStyleDSquare,
           &CToolExtZeza::BuildStyleDTriangle, nullptr, nullptr}},
    {'E', {&CToolExtZeza::BuildStyleE, &CToolExtZeza::BuildStyleE, &CToolExtZeza::BuildStyleE,
           &CToolExtZeza::BuildStyleE, &CToolExtZeza::BuildStyleE, &CToolExtZeza::BuildStyleE,
           &CToolExtZeza::BuildStyleE}},
    {'F', {&CToolExtZeza::BuildStyleFRhombic, &CToolExtZeza::BuildStyleFRhombic, nullptr, nullptr,
           &CToolExtZeza::BuildStyleFTriangle, &CToolExtZeza::BuildStyleFRhombic, nullptr}},
    {'G', {&CToolExtZeza::BuildStyleGRhombic, nullptr, &CToolExtZeza::BuildStyleGRound, nullptr,
           &CToolExtZeza::BuildStyleGTriangle, nullptr, nullptr}},
    {'H', {nullptr, &CToolExtZeza::BuildStyleHRhombic, nullptr, nullptr, nullptr,
           &CToolExtZeza::BuildStyleHRhombic, nullptr}},
    {'J', {nullptr, &CToolExtZeza::BuildStyleJRhombic, nullptr, nullptr,
           &CToolExtZeza::BuildStyleGTriangle, &CToolExtZeza::BuildStyleJRhombic, nullptr}},
    // A 55° insert on a K holder is the same rhombus as an 80° one at its
    // own nose angle; without a builder such a tool had no outline at all,
    // and the gouge checks saw no insert to keep out of the part.
    {'K', {&CToolExtZeza::BuildStyleKRhombic, &CToolExtZeza::BuildStyleKRhombic, nullptr,
           &CToolExtZeza::BuildStyleKSquare, nullptr, nullptr, nullptr}},
    {'L', {&CToolExtZeza::BuildDefaultRhombic, &CToolExtZeza::BuildDefaultRhombic, nullptr,
           nullptr, nullptr, &CToolExtZeza::BuildDefaultRhombic,
           &CToolExtZeza::BuildDefaultTrigon}},
    {'M', {&CToolExtZeza::BuildStyleVRhombic, &CToolExtZeza::BuildStyleVRhombic,
           &CToolExtZeza::BuildStyleVRhombic, &CToolExtZeza::BuildStyleVRhombic,
           &CToolExtZeza::BuildStyleVRhombic, &CToolExtZeza::BuildStyleVRhombic,
           &CToolExtZeza::BuildStyleVRhombic}},
    {'N', {&CToolExtZeza::BuildStyleNRhombic, &CToolExtZeza::BuildStyleNRhombic, nullptr, nullptr,
           &CToolExtZeza::BuildStyleNTriangle, nullptr, nullptr}},
    {'Q', {nullptr, &CToolExtZeza::BuildStyleQRhombic, nullptr, nullptr, nullptr,
           &CToolExtZeza::BuildStyleQRhombic, nullptr}},
    {'R', {&CToolExtZeza::BuildStyleRRhombic, nullptr, nullptr, &CToolExtZeza::BuildStyleRSquare,
           &CToolExtZeza::BuildStyleRTriangle, nullptr, nullptr}},
    {'S', {nullptr, nullptr, &CToolExtZeza::BuildStyleSRound, &CToolExtZeza::BuildDefaultSquare,
           &CToolExtZeza::BuildDefaultTriangle, nullptr, nullptr}},
    {'T', {nullptr, nullptr, nullptr, &CToolExtZeza::BuildStyleTSquare,
           &CToolExtZeza::BuildStyleTTriangle, nullptr, nullptr}},
    {'U', {nullptr, &CToolExtZeza::BuildStyleURhombic, nullptr, nullptr, nullptr,
           &CToolExtZeza::BuildStyleURhombic, nullptr}},
    {'V', {nullptr, nullptr, nullptr, nullptr, nullptr, &CToolExtZeza::BuildStyleVRhombic,
           nullptr}},
};

const StyleRow kOtherRow = {
    '\0', {&CToolExtZeza::BuildDefaultRhombic, &CToolExtZeza::BuildDefaultRhombic,
           &CToolExtZeza::BuildDefaultRound, &CToolExtZeza::BuildDefaultSquare,
           &CToolExtZeza::BuildDefaultTriangle, &CToolExtZeza::BuildDefaultRhombic,
           &CToolExtZeza::BuildDefaultTrigon}};

const StyleRow kNeutralRow = {
    '\0', {&CToolExtZeza::BuildNeutralRhombic, &CToolExtZeza::BuildNeutralRhombic,
           &CToolExtZeza::BuildNeutralRound, &CToolExtZeza::BuildNeutralSquare,
           &CToolExtZeza::BuildNeutralTriangle, &CToolExtZeza::BuildNeutralRhombic,
           &CToolExtZeza::BuildNeutralTrigon}};

const StyleRow& RowOfStyle(const std::string& style)
{
    const char letter = style.empty() ? '\0' : style[0];
    for (const StyleRow& row : kStyleRows)
        if (row.style == letter)
            return row;
    return kOtherRow;
}

}  // namespace detail_toolExtZeza

CToolExtZeza::CToolExtZeza() = default;

void CToolExtZeza::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << dToolNoseRadius << dToolNoseAngle << dCuttingLength << dCuttingAngle << dHolderWidth
           << dHolderLength << dRotationAngle << dReserved;
        ar << nInsertShape << iToolHand << nReserved2 << strISOHolderStyle;
    } else {
        ar >> dToolNoseRadius >> dToolNoseAngle >> dCuttingLength >> dCuttingAngle >>
            dHolderWidth >> dHolderLength >> dRotationAngle >> dReserved;
        ar >> nInsertShape >> iToolHand >> nReserved2 >> strISOHolderStyle;
    }
    RefuseDamagedValues(ar,
                        {dToolNoseRadius, dCuttingLength, dHolderWidth, dHolderLength, dReserved},
                        {dToolNoseAngle, dCuttingAngle, dRotationAngle});
}

std::unique_ptr<CToolData> CToolExtZeza::Clone() const
{
    auto copy = std::make_unique<CToolExtZeza>();
    copy->dToolNoseRadius = dToolNoseRadius;
    copy->dToolNoseAngle = dToolNoseAngle;
    copy->dCuttingLength = dCuttingLength;
    copy->dCuttingAngle = dCuttingAngle;
    copy->dHolderWidth = dHolderWidth;
    copy->dHolderLength = dHolderLength;
    copy->dRotationAngle = dRotationAngle;
    copy->dReserved = dReserved;
    copy->nInsertShape = nInsertShape;
    copy->iToolHand = iToolHand;
    copy->nReserved2 = nReserved2;
    copy->strISOHolderStyle = strISOHolderStyle;
    CopyTo(*copy);
    return copy;
}

double CToolExtZeza::GetCutterSize(int* kind) const
{
    if (kind)
        *kind = 2;
    return GetNoseRadius();
}

CToolExtZeza::Builder CToolExtZeza::ChooseBuilder() const
{
    using namespace detail_toolExtZeza;
    if (nInsertShape < 0 || nInsertShape > 6) {
        // A letter no table knows (an old tool record's) still has its nose
        // angle: the two edges that meet at the nose, which are what can
        // touch the part, are laid as a rhombus of that angle at the
        // holder's approach angle. Without one there is no insert to draw.
        if (!(dToolNoseAngle > 0.0 && dToolNoseAngle < 180.0))
            return nullptr;
        return iToolHand == 2 ? kNeutralRow.shapes[C] : kOtherRow.shapes[C];
    }
    const StyleRow& row = iToolHand == 2 ? kNeutralRow : RowOfStyle(strISOHolderStyle);
    // A holder that has no construction of its own for this insert still
    // holds it at its approach angle: the insert is laid there as any other
    // letter's is. Left without one, the tool built nothing and reported
    // success, and the gouge checks took the empty outline for an insert
    // that touches nothing.
    if (Builder own = row.shapes[nInsertShape])
        return own;
    return kOtherRow.shapes[nInsertShape];
}

int CToolExtZeza::BuildOutline()
{
    strBuildMessage.clear();
    int status = TOOL_BUILD_OK;
    if (Builder builder = ChooseBuilder())
        status = (this->*builder)();
    if (CToolData::nTurretPosition == 0)
        MirrorForFrontTurret(dRotationAngle);
    return status;
}

int CToolExtZeza::BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double,
                                         double)
{
    if (bGoToToolChange == 0)
        return 0;
    ClearToolChangeMotions();
    // A clearance diameter the work set-up has not set gives no retract:
    // half of the "unset" value would be a real position far away.
    if (dRotationAngle > 0.0 && setUp.dClearanceDiameter != kToolMotionUnset) {
        double h = setUp.dClearanceDiameter * 0.5;
        if (nTurretPosition == 0)
            h = -h;
        AddRapidMotion(x, h, kToolMotionUnset);
    }
    AddToolChangeMotion({dToolChangeZ, dToolChangeX * 0.5, kToolMotionUnset}, 0);
    return 1;
}
