#pragma once
// Entities that keep members of their own in an entity list: contours,
// undercut contours, shapes and point patterns. The drawing container
// reaches those members through this interface (reversing a shape within a
// chain, deselecting a group, intersecting with a contour, undoing a groove
// inside a contour) without knowing the classes that own them.
class CEntityList;

class CMemberListHolder {
public:
    virtual ~CMemberListHolder() = default;
    virtual CEntityList& GetMemberList() = 0;
};
