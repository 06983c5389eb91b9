#pragma once
// Small helpers shared by the contour algorithm sources: travel points of a
// member, setting them, the offset mark, list positions.
#include <iterator>
#include <memory>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"

namespace detail_contourAlgo {

inline bool IsLine(const CTavEntity& e)
{
    return e.GetType() == ENTITY_LINE;
}

inline bool IsArc(const CTavEntity& e)
{
    return e.GetType() == ENTITY_ARC;
}

inline bool IsLineOrArc(const CTavEntity& e)
{
    return IsLine(e) || IsArc(e);
}

inline rxyzcoord_record TravelStart(const CTavEntity& e)
{
    rxyzcoord_record p{kUndefinedCoordinate, kUndefinedCoordinate, 0.0};
    e.GetStartPoint(p);
    return p;
}

inline rxyzcoord_record TravelEnd(const CTavEntity& e)
{
    rxyzcoord_record p{kUndefinedCoordinate, kUndefinedCoordinate, 0.0};
    e.GetEndPoint(p);
    return p;
}

// A line or an arc gets the point as its travel start (which 1) or travel
// end (which 2); other member types are left alone.
inline void SetTravelPoint(CTavEntity& e, int which, const rxyzcoord_record& p)
{
    if (IsLine(e))
        static_cast<CTavLine&>(e).SetPoint(which, p.x, p.y, p.z);
    else if (IsArc(e))
        static_cast<CTavArc&>(e).SetPoint(which, p.x, p.y, p.z);
}

inline bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return IsSamePoint(a, b, GetGeometryTolerance());
}

// The offset marks its corner arcs (and the chain clean-ups their doomed
// members) with the entity's deleted flag while it runs.
inline bool IsMarked(const CTavEntity& e)
{
    return e.IsDeleted() != 0;
}

inline void Mark(CTavEntity& e)
{
    e.SetDeleted(1);
}

inline CEntityList::Position FindPosition(CEntityList& list, const CTavEntity* e)
{
    auto& entities = list.Entities();
    for (auto it = entities.begin(); it != entities.end(); ++it)
        if (it->get() == e)
            return it;
    return entities.end();
}

// A new line or arc with the geometry of the member (no attributes); null
// for other types.
inline std::unique_ptr<CTavEntity> GeometryCopy(const CTavEntity& e)
{
    if (IsLine(e)) {
        const auto& line = static_cast<const CTavLine&>(e);
        return std::make_unique<CTavLine>(line.StartPoint(), line.EndPoint());
    }
    if (IsArc(e))
        return std::make_unique<CTavArc>(static_cast<const CTavArc&>(e));
    return nullptr;
}

// Frees every member whose mark is set.
inline void EraseMarked(CEntityList& list)
{
    auto& entities = list.Entities();
    for (auto it = entities.begin(); it != entities.end();)
        it = IsMarked(**it) ? entities.erase(it) : std::next(it);
}

}  // namespace detail_contourAlgo

// The join of one corner when the list position of cur is known (the
// whole-chain offset); see ChainJoinLineLine.
int ChainJoinAtPosition(CEntityList& chain, CEntityList::Position cur, CTavEntity& next,
                        double distance, int side, platform::COLORREF colour);
