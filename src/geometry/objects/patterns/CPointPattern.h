#pragma once
// The common base of the hole patterns: one drawing entity that stands for a
// set of hole positions. It keeps the parameters of its kind and, generated
// from them, the hole points as point entities of its own member list, in
// generation order; hole machining refers to a pattern by its drawing id and
// to a hole by the member's id, and meets the holes in that order.
#include <initializer_list>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/entities/CTavEntity.h"

class CPointPattern : public CTavEntity, public CMemberListHolder {
    TAVO_DECLARE_DYNAMIC(CPointPattern)
public:
    // Kind codes (GetPatternKind).
    enum : int {
        KIND_LINE_EQUAL = 1,
        KIND_LINE_UNEQUAL = 2,
        KIND_PARALLELOGRAM = 3,
        KIND_GRID = 4,
        KIND_CIRCLE = 5,
        KIND_ARC_EQUAL = 6,
        KIND_ARC_UNEQUAL = 7,
        KIND_RANDOM = 8,
    };
    // A value that the input mode leaves to be computed.
    static constexpr double kUnset = -999999.999;
    // Most holes a setter derives from lengths and pitches; beyond it the
    // values are refused (a file can carry any pair of numbers).
    static constexpr int kMaxDerivedHoles = 1000000;

    CPointPattern();
    ~CPointPattern() override;

    CEntityList& GetMemberList() override { return m_members; }
    const CEntityList& GetMemberList() const { return m_members; }
    int GetRotationTracking() const { return m_nRotationTracking; }

    // ---- entity operations ---------------------------------------------------
    int GetType() const override { return ENTITY_POINT_PATTERN; }
    void SetSelected(int selected) override;
    void DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double& z2) override;
    void DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                       platform::COLORREF color) override;
    void DrawGL(platform::DrawingTarget& gl) override;
    void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                     platform::COLORREF color) override;
    void DrawDC(platform::DeviceContext* dc) override;
    void DrawClipped(const CClipRecord& clip) override;
    double DistanceTo(const rxyzcoord_record& p) const override;
    int IsPointOn(const rxyzcoord_record&) const override { return 0; }
    int GetStartPoint(rxyzcoord_record& out) const override;
    int GetEndPoint(rxyzcoord_record&) const override { return 0; }
    void GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    int GetLowestPoint(rxyzcoord_record& out) const override;
    int GetHighestPoint(rxyzcoord_record& out) const override;
    int GetMaxCorner(rxyzcoord_record& out) const override;
    int GetMinCorner(rxyzcoord_record& out) const override;
    void GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    void WriteDxf(std::FILE* file, std::string layerName) const override;
    int IsEndPoint(const rxyzcoord_record&, double) const override { return 0; }
    int SnapToEnd(rxyzcoord_record&) const override { return 0; }
    int SnapToMid(rxyzcoord_record&) const override { return 0; }
    // Line, grid and parallelogram kinds: the midpoint of the highest and the
    // lowest hole; the circle and arc kinds answer their centre.
    int GetCentre(rxyzcoord_record& out) const override;
    // Answered from the members (hole points meet nothing).
    int IntersectNearest(rxyzcoord_record& ref, CTavEntity* other) override;
    int IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other, int flag,
                    CPointListArray* points) override;
    // The member nearest to the point within the pick tolerance, or null.
    CTavEntity* EntityAt(const rxyzcoord_record& p, double tolerance) override;
    void FillListPage(CListPageInterface& page, std::string layerName,
                      const rxyzcoord_record& picked, double aperture,
                      platform::DeviceContext* dc, platform::COLORREF highlight) override;
    void FillSecondList(CListPageInterface&) override {}
    CEntityList* GetListPageMembers() override { return &m_members; }
    std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const override;
    int GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const override;
    int GetValueByCode(int, double&) const override { return 0; }
    void SetZ(const double& z) override;

    // ---- pattern operations --------------------------------------------------
    virtual int GetPatternKind() const = 0;
    // Appends the kind's hole points; the tag (the calling command) is not used.
    virtual void GeneratePoints(int tag, platform::COLORREF colour) = 0;
    // Deletes every member, then generates the points again.
    virtual void RegeneratePoints(int tag, platform::COLORREF colour);
    // Compiles the members into a new display list of the renderer; its id.
    unsigned BuildDisplayList(platform::DrawingTarget& gl);
    static void CopyPitchList(const std::vector<double>& source, std::vector<double>& target);

    // The point by which the pattern is placed (start point, centre or the point).
    virtual rxyzcoord_record GetKeyPoint() const = 0;

protected:
    CPointPattern(const CPointPattern&) = delete;
    CPointPattern& operator=(const CPointPattern&) = delete;

    virtual rxyzcoord_record& KeyPoint() = 0;
    // Adds the angle of a rotation to the kind's angle parameters.
    virtual void TurnAngleParameters(double) {}
    virtual void ScaleLengthParameters(double) {}
    // The source name that the error log names for a tooltip without member.
    virtual const char* SourceName() const = 0;
    // The kind's rows of the List page and lines of the tooltip text.
    virtual void AddKindRows(CListPageInterface& page) const = 0;
    virtual void AppendKindText(std::string& out, const CTooltipFormat& format) const = 0;
    // After the title and the layer rows: the random kind lists itself.
    virtual void FinishListPage(CListPageInterface& page, CTavEntity* current);

    // The archive frame: members, id, the kind's fields, the entity fields,
    // then what follows them (the pitch list of the unequal kinds).
    template <class Fields, class Tail>
    void SerializeFrame(platform::Archive& ar, Fields fields, Tail tail);
    void SerializeMembers(platform::Archive& ar);
    void SerializeId(platform::Archive& ar);
    void SerializeEntityFields(platform::Archive& ar);
    static void SerializePitchList(platform::Archive& ar, std::vector<double>& pitches);

    // A row of the page's first list under a string-table label.
    static void AddRow(CListPageInterface& page, unsigned labelId, const std::string& value);
    // A tooltip line: the label, the value and the end given.
    static void AddTextLine(std::string& out, unsigned labelId, const std::string& value,
                            const char* end = "\n");

    CTavPoint* AppendPoint(const rxyzcoord_record& p, platform::COLORREF colour);
    // Every member takes the z of the key point.
    void LevelMembers();
    // The base's part of Clone: attributes, members cloned in order, tracking 1.
    void CopyIntoClone(CPointPattern& clone) const;
    // The error log line of a tooltip that found no member.
    void LogMissingMember() const;

    CEntityList m_members;
    int m_nRotationTracking = 0;
};

template <class Fields, class Tail>
void CPointPattern::SerializeFrame(platform::Archive& ar, Fields fields, Tail tail)
{
    BeginSerialize(ar);
    SerializeMembers(ar);
    SerializeId(ar);
    fields();
    SerializeEntityFields(ar);
    tail();
    EndSerialize();
}

// Values that a file or a caller gives a setter: finite, and counts within
// the limits that the hole generation can take.
bool ArePatternValuesFinite(std::initializer_list<double> values);
// The count that a length (or span) and a pitch give: the quotient with
// 1e-09 added, so that a pitch that divides the length (1.2 by 0.4, which
// floating point puts just under 3) is not cut one short, truncated, plus
// one. 0 when the pitch is not above 0 or the count is beyond the limit.
int HolesFromPitch(double length, double pitch);
