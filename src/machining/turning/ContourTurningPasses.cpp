// The motions of a contour turning operation that do not belong to one
// roughing level: the approach and roughing tool change at the machining
// start, the approach to a contour pass, the pass along a contour with its
// retract, the positioning and the finishing pass, and the finish contour
// handed to the NC generation's canned cycles.
#include <algorithm>
#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/TurningGeometry.h"
#include "machining/turning/TurningOperationSupport.h"
#include "machining/framework/kinds/OperationKind.h"

int CMachContourZeza::ApproachRoughing(CContour p, CContour b, rxyzcoord_record c)
{
    p.UpdateExtents();
    b.UpdateExtents();
    const rxyzcoord_record hi = p.GetCachedMaxCorner();
    const rxyzcoord_record lo = p.GetCachedMinCorner();
    const double sz = m_dSafeApproachZ;
    const double sx = m_dSafeApproachX;
    const bool pocket = m_nAreaShape == 1;
    rxyzcoord_record s{hi.x, hi.y, 0.0};
    if (m_dToolOrientationAngle < 0.0) {
        s = {hi.x + sz, hi.y, 0.0};
    } else if (m_dToolOrientationAngle > 0.0) {
        s = {lo.x - sz, hi.y, 0.0};
    } else {
        const double dz = pocket ? 0.0 : sz;
        switch (m_nOrientationCode) {
        case 101: case 105: s = {hi.x + dz, hi.y + sx, 0.0}; break;
        case 103: case 108: s = {lo.x - dz, hi.y + sx, 0.0}; break;
        case 104: case 107: s = {lo.x - dz, lo.y - sx, 0.0}; break;
        case 102: case 106: s = {hi.x + dz, lo.y - sx, 0.0}; break;
        default: break;
        }
    }
    const double zc = m_dClearanceZ, od = m_dClearanceODRadius, id = m_dClearanceIDRadius;
    auto toolChange = [&] { AddPassToolChange(m_dRoughFeedRate, m_dRoughCuttingSpeed, 0); };
    auto markStart = [&] { m_MachiningStart = GetCurrentPosition(); };
    if (m_nToolSide == 2) {
        switch (m_nApproachMode) {
        case 1: AddRapidXZ(s.x, id); break;
        case 2: AddRapidXZ(zc, od); AddRapidXZ(zc, s.y); break;
        case 3: AddRapidXZ(zc, od); AddRapidXZ(zc, id); AddRapidXZ(s.x, id); break;
        default: break;
        }
        AddRapidXZ(s.x, s.y);
        toolChange();
        markStart();
    } else {
        const int sj = m_nStartJoin, ej = m_nEndJoin;
        const int code = m_nOrientationCode;
        if ((sj == 0 && ej == 1) || (sj == 1 && ej == 0)) {
            if (m_nApproachMode == 1)
                AddRapidXZ(s.x, od);
            AddRapidXZ(s.x, s.y);
            toolChange();
            markStart();
            const bool facing = m_nOperationType == CONTOUR_FACE || m_nOperationType == opkind::kPlainFace;
            const rxyzcoord_record t = facing ? rxyzcoord_record{c.x, s.y, 0.0}
                                              : rxyzcoord_record{s.x, c.y, 0.0};
            // S stands beside the profile, not always beside the bar: where
            // the bar goes on beyond the area (its end past a face, a collar
            // over a neck) the plunge to the first level would come down
            // into it, and the level's approach then left along the level
            // at rapid through what the plunge had left of the bar's corner
            // (a few micrometres, too thin for the rapids' guard to see).
            // The first level comes down beside its own start instead.
            if (!MeetsTheStockBefore(GetCurrentPosition(), t)) {
                if (m_nPlungeMotion == 1)
                    AddLinearXZ(t.x, t.y);
                else
                    AddRapidXZ(t.x, t.y);
            }
        } else if (sj == 0 && ej == 0 && (code == 105 || code == 106)) {
            switch (m_nApproachMode) {
            case 3:
                AddRapidXZ(zc, od);
                AddRapidXZ(zc, id);
                [[fallthrough]];
            case 1:
                AddRapidXZ(zc, s.y);
                toolChange();
                AddRapidXZ(zc, c.y);
                break;
            case 2:
                AddRapidXZ(zc, od);
                AddRapidXZ(s.x, id);
                AddRapidXZ(s.x, s.y);
                toolChange();
                break;
            default:
                // Always at S with the tool change before the first cut.
                AddRapidXZ(s.x, s.y);
                toolChange();
                break;
            }
            AddRapidXZ(s.x, c.y);
            markStart();
        } else if (sj == 0 && ej == 0 && (code == 107 || code == 108)) {
            const double zb = b.GetCachedMinCorner().x - sz;
            if (m_nApproachMode == 1) {
                AddRapidXZ(zb, od);
                AddRapidXZ(zb, s.y);
                toolChange();
                AddRapidXZ(zb, c.y);
            } else {
                AddRapidXZ(s.x, s.y);
                toolChange();
            }
            AddRapidXZ(s.x, c.y);
            markStart();
        } else if (sj == 1 && ej == 1) {
            if (m_nApproachMode == 1) {
                AddRapidXZ(s.x, od);
                AddRapidXZ(c.x, od);
            }
            AddRapidXZ(c.x, s.y);
            toolChange();
            markStart();
        } else {
            // Joins (0, 0) on a turning frame: approach S all the same, so
            // that the roughing never starts without a tool change.
            AddRapidXZ(s.x, s.y);
            toolChange();
            markStart();
        }
    }
    if (GetTurretPosition() == 0)
        m_MachiningStart.y = -m_MachiningStart.y;
    return 1;
}

int CMachContourZeza::ApproachContourStart(CContour c, rxyzcoord_record s)
{
    c.UpdateExtents();
    const double cx = m_dFrameClearanceX, cy = m_dFrameClearanceY;
    const rxyzcoord_record t{c.GetCachedMaxCorner().x + cx, c.GetCachedMaxCorner().y + cy, 0.0};
    const int frame = c.GetOrientationCode();
    rxyzcoord_record cur = CurrentInFrame(frame);
    const bool along = m_nOperationType == opkind::kContourTurnAlongPart || m_nOperationType == opkind::kContourFaceAlongPart;
    auto plunge = [&](double x, double y) {
        if (m_nPlungeMotion == 1)
            Feed(x, y);
        else
            Rapid(x, y);
    };
    // A Step approach comes down beside the start, Cx beyond it at its own
    // level. Where that point lies in the stock (the start sits on a stretch
    // of the part that the blank's surface shares, as at the mouth of a
    // recess) it comes down onto the start from above instead.
    const rxyzcoord_record start = s;
    bool fromAbove = false;
    if (m_nAreaShape == 0 || m_nAreaShape == 2) {
        if (along && m_nAreaShape == 2 && m_nProcess == 1) {
            Rapid(t.x, cur.y);
            cur = CurrentInFrame(frame);
            plunge(cur.x, s.y);
            cur = CurrentInFrame(frame);
        }
        fromAbove = IsInStock(rxyzcoord_record{s.x + cx, s.y, 0.0}, frame);
        s.x += cx;
        s.y += cy;
    } else if (m_nAreaShape == 1 && along) {
        s.x += cx;
    }
    if (m_nAreaShape == 1) {
        if (m_nProcess == 1) {
            Rapid(s.x, cur.y);
        } else if ((frame == 105 || frame == 107) && std::fabs(m_dToolOrientationAngle) < 0.0001) {
            Rapid(t.x, cur.y);
            Rapid(t.x, s.y);
        } else if (frame != 108 || CountContourCrossings(cur, s, &c) != 0) {
            // Facing toward the chuck the tool feeds straight to the start
            // where nothing lies between; from the levels' end on the axis
            // to a start beyond a collar that feed ran through the collar,
            // so it goes round by the safe corner as every other frame does.
            Rapid(cur.x, t.y);
            Rapid(s.x, t.y);
            Rapid(s.x, s.y + cy);
        }
        Feed(s.x, s.y);
    } else if (m_nAreaShape == 2) {
        const int n = CountContourCrossings(cur, rxyzcoord_record{s.x, cur.y, 0.0}, &c);
        double h = cur.y;
        if (n != 0) {
            Rapid(cur.x, t.y);
            h = t.y;
        }
        if (fromAbove) {
            Rapid(start.x, h);
            Rapid(start.x, start.y + cy);
        } else {
            Rapid(s.x, h);
            plunge(s.x, s.y - cy);
        }
    } else if (m_nAreaShape == 0) {
        if (fromAbove) {
            Rapid(start.x, cur.y);
            Rapid(start.x, start.y + cy);
        } else {
            Rapid(s.x, cur.y);
            plunge(s.x, s.y - cy);
        }
    }
    return 1;
}

int CMachContourZeza::IsInStock(rxyzcoord_record p, int frame)
{
    // The operation's own copy of the blank holds the stock it starts from
    // until the generation's end.
    OrientPoint(frame, 2, p);
    const double margin = std::max(1e-3, 10.0 * GetGeometryTolerance());
    return turning_ops::DepthInside(turning_ops::ContourChords(GetContour(), 1e-3), p) > margin ? 1 : 0;
}

void CMachContourZeza::OutputArcMember(const CTavArc& arc, const rxyzcoord_record& target,
                                       int senseCode)
{
    int sense = arc.GetOrientation();
    ReverseArcSenseForMirror(senseCode, sense);
    const arctype_record& data = arc.GetArcData();
    if (sense == 2)
        AddArcCCWOriented(target.x, target.y, data.cx, data.cy, m_nOrientationCode);
    else
        AddArcCWOriented(target.x, target.y, data.cx, data.cy, m_nOrientationCode);
}

void CMachContourZeza::OutputMembers(const CContour& c, int senseCode)
{
    using namespace turning_geometry;
    for (const auto& owned : c.GetMemberList().Entities()) {
        const CTavEntity& e = *owned;
        if (IsLine(e))
            Feed(EndOf(e));
        else if (IsArc(e))
            OutputArcMember(static_cast<const CTavArc&>(e), EndOf(e), senseCode);
    }
}

void CMachContourZeza::OutputContourPass(CContour c, int)
{
    using namespace turning_geometry;
    if (c.GetMemberCount() == 0)
        return;
    Feed(StartOf(*c.GetFirstMember()));
    OutputMembers(c, c.GetOrientationCode());
    rxyzcoord_record last{kUnset, kUnset, 0.0};
    for (const auto& owned : c.GetMemberList().Entities())
        if (IsLine(*owned) || IsArc(*owned))
            last = EndOf(*owned);
    if (m_nOperationType == opkind::kContourTurnAlongPart || m_nOperationType == opkind::kContourFaceAlongPart)
        return;
    const int code = m_nOrientationCode;
    if (code >= 105 && code <= 108 && m_dToolOrientationAngle == 0.0 && (m_nAreaShape == 1 || m_bAreaUnderThePart))
        Feed(last.x + m_dFrameClearanceX, last.y);
    else
        Feed(last.x, last.y + m_dFrameClearanceY);
    AddEndOfPass();
}

int CMachContourZeza::OutputFinishPass(CContour c, int side)
{
    if (c.GetMemberCount() == 0)
        return 0;
    const rxyzcoord_record s = turning_geometry::ContourStart(c);
    if (GetLastGenerationMode() == 5)
        AddCompensation(side);
    ApproachContourStart(c, s);
    AddPassToolChange(m_dFinishFeedRate, m_dFinishCuttingSpeed, 1);
    OutputContourPass(c, 1);
    if (GetLastGenerationMode() == 5)
        AddCompensation(2);
    return 1;
}

int CMachContourZeza::ApproachFinishPass(CContour c, rxyzcoord_record p)
{
    c.UpdateExtents();
    rxyzcoord_record a = c.GetCachedMaxCorner();
    OrientPoint(c.GetOrientationCode(), 2, a);
    OrientPoint(c.GetOrientationCode(), 2, p);
    const double dx = m_dFrameClearanceX;
    double dy = m_dFrameClearanceY;
    if (m_nOperationType == CONTOUR_FACE && m_nToolSide == 1)
        dy = 0.0;
    a.x += dx;
    a.y += dy;
    const double zc = m_dClearanceZ, od = m_dClearanceODRadius, id = m_dClearanceIDRadius;
    auto toolChange = [&] { AddPassToolChange(m_dFinishFeedRate, m_dFinishCuttingSpeed, 1); };
    if (m_nToolSide == 2) {
        if (m_nProcess == 1) {
            switch (m_nApproachMode) {
            case 1: AddRapidXZ(p.x, id); break;
            case 3: AddRapidXZ(zc, od); AddRapidXZ(zc, id); AddRapidXZ(p.x, id); break;
            case 2: AddRapidXZ(zc, od); AddRapidXZ(zc, p.y); break;
            default: break;
            }
        } else {
            // Out of the bore along its axis first, at the level of P.
            AddRapidXZ(zc, p.y);
        }
        AddRapidXZ(a.x, a.y);
        toolChange();
        return 1;
    }
    const int sj = m_nStartJoin, ej = m_nEndJoin;
    if (sj == 0 && ej == 1 && (m_nAreaShape == 0 || m_nAreaShape == 2)) {
        if (m_nProcess == 1) {
            if (m_nApproachMode == 1)
                AddRapidXZ(a.x, od);
            AddRapidXZ(a.x, a.y);
            toolChange();
        } else {
            AddRapidXZ(a.x, GetCurrentPosition().y);
        }
    } else if (sj == ej) {
        const double h = m_nProcess == 1 ? od : GetCurrentPosition().y;
        AddRapidXZ(zc, h);
        AddRapidXZ(a.x, od);
        AddRapidXZ(a.x, a.y + dy);
    }
    return 1;
}

int CMachContourZeza::CountContourCrossings(rxyzcoord_record a, rxyzcoord_record b,
                                            CContour* c)
{
    using namespace turning_geometry;
    if (c == nullptr)
        return 0;
    std::vector<rxyzcoord_record> points;
    for (const auto& owned : c->GetMemberList().Entities()) {
        rxyzcoord_record hit[2];
        const int n = CrossSegmentWithMember(a, b, *owned, hit);
        for (int i = 0; i < std::min(n, 2); ++i) {
            const bool known = std::any_of(points.begin(), points.end(), [&](const auto& q) {
                return IsSamePoint(q, hit[i], GetGeometryTolerance());
            });
            if (!known)
                points.push_back(hit[i]);
        }
    }
    int n = static_cast<int>(points.size());
    for (const auto& q : points)
        if (IsSamePoint(q, a, 1e-05) || IsSamePoint(q, b, 1e-05))
            --n;
    return std::max(n, 0);
}

void CMachContourZeza::OutputFinishContour(CCLRecordList* list, int forward)
{
    if (list == nullptr)
        return;
    CCLRecordList* saved = GetCurrentList();
    const rxyzcoord_record position = GetCurrentPosition();
    SetCurrentList(list, 0);
    CContour copy(m_FinishProfileCopy);
    if (forward == 0)
        copy.GetMemberList().ReverseChain();
    m_dCurrentFeed = m_dRoughFeedRate;
    if (copy.GetMemberCount() > 0) {
        Feed(turning_geometry::ContourStart(copy));
        OutputMembers(copy, copy.GetOrientationCode());
    }
    SetCurrentList(saved, 0);
    SetCurrentPosition(position);
}

void CMachContourZeza::OutputFinishContourWithCompensation(int side)
{
    AddPassToolChange(m_dFinishFeedRate, m_dFinishCuttingSpeed, 1);
    SetPassKind(3);
    m_dCurrentFeed = m_dRoughFeedRate;
    AddFeedRate(m_dRoughFeedRate);
    if (m_FinishProfileCopy.GetMemberCount() > 0) {
        AddCompensation(side);
        Feed(turning_geometry::ContourStart(m_FinishProfileCopy));
        OutputMembers(m_FinishProfileCopy, m_FinishProfileCopy.GetOrientationCode());
        AddCompensation(2);
    }
}
