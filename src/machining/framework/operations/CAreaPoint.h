#pragma once
// A point of the turning code together with the entity on which it lies: the
// contour's line intersections, the raw-material computation of contour
// turning and the collision test of rapid motions keep lists of them.
//
// The record shares the entity it was given: copies of a record (the list
// pop hands one back) refer to the same entity, which lives as long as the
// last record that holds it.
#include <list>
#include <memory>

#include "opengl/GlRecords.h"
#include "platform/base/Object.h"

class CTavEntity;

class CAreaPoint : public platform::Object {
public:
    CAreaPoint() = default;
    CAreaPoint(const rxyzcoord_record& point, std::shared_ptr<CTavEntity> entity, int flag);
    CAreaPoint(double x, double y, double z, std::shared_ptr<CTavEntity> entity, int flag);

    const rxyzcoord_record& GetPoint() const { return m_point; }
    void SetPoint(const rxyzcoord_record& p) { m_point = p; }
    CTavEntity* GetEntity() const { return m_entity.get(); }
    const std::shared_ptr<CTavEntity>& GetEntityShared() const { return m_entity; }
    int GetKind() const { return m_nKind; }
    void SetKind(int kind) { m_nKind = kind; }
    int GetFlag() const { return m_nFlag; }
    void SetFlag(int flag) { m_nFlag = flag; }

private:
    rxyzcoord_record m_point{0.0, 0.0, 0.0};
    std::shared_ptr<CTavEntity> m_entity;
    int m_nKind = 0;
    int m_nFlag = 0;
};

using CAreaPointList = std::list<std::unique_ptr<CAreaPoint>>;

// Takes the last record out of the list and hands back a copy of it (point,
// entity, kind and flag); the record itself is freed. 0 when the list is
// empty (out untouched), else 1.
int PopAreaPoint(CAreaPointList& list, CAreaPoint& out);
