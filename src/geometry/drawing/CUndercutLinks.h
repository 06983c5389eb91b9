#pragma once
// What the drawing container needs of an undercut (entity type 0x20) when the
// undercut is erased and gives its corner back to the part contour: its
// family, the ids of the entities it stands between or replaced, and its
// corner case. The undercut classes answer through this interface.
class CTavEntity;

class CUndercutLinks {
public:
    virtual ~CUndercutLinks() = default;
    // -1 base, 1 single types, 2 double types.
    virtual int GetFamily() const = 0;
    // which 1, 2 or 3: the first, second and third link id.
    virtual int GetLinkId(int which) const = 0;
    virtual void GetLinkFields(int& first, int& second) const = 0;
    // 0 to 3.
    virtual int GetCornerCase() const = 0;
};

// The undercut interface of an entity, or null.
CUndercutLinks* GetUndercutLinks(CTavEntity* entity);

// Line data: start x, y, z, end x, y, z. Moves the ends that an undercut cut
// back to the corner where the two lines met, by the corner case; returns 1.
int RestoreCornerLines(double a[6], double b[6], int cornerCase);
