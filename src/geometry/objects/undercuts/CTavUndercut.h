#pragma once
// An undercut: a relief groove of a turned part, one drawing entity of type
// 0x20 whose members are the lines and arcs of its profile. Fifteen types in
// two families: the shoulder types S1 to S11 sit in the right-angle corner of
// a face line and a horizontal line, the diameter types D1 to D4 on one line
// at a picked point. Each type keeps its dimensions (the parameter block),
// the ids of the drawing lines it was made from and the values that the
// commands and dialogs need between runs; its generation builds the profile
// from them through the dialogs of CUndercutDialogs.
//
// The fifteen classes differ only in their table row (UndercutTypeInfo), so
// the behaviour is written once here over that table.
#include <array>
#include <memory>
#include <string>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CUndercutLinks.h"

class CTavArc;
class CTavLine;

// Line records: start x, y, z, end x, y, z.
using UndercutLineRecord = std::array<double, 6>;

struct UndercutTypeInfo {
    const char* className;
    const char* name;        // "S1" .. "S11", "D1" .. "D4"
    int kind;                // 1 shoulder, 2 diameter
    int button;              // control id of the type's button in 'Undercuts'
    int count;               // parameters in the block
    std::array<const char*, 8> params;
    int skipArchived;        // index of the block's parameter that is not archived, -1 none
    int script;              // string id of the required picture script
    int tooltipLine;         // the line number logged by the tool-tip
};

// The fifteen rows, S1..S11 then D1..D4.
const UndercutTypeInfo& GetUndercutTypeInfo(int index);
// The row index of a type button id, -1 when none.
int UndercutTypeIndexOfButton(int buttonId);

class CTavUndercut : public CContour, public CUndercutLinks {
public:
    ~CTavUndercut() override;

    const UndercutTypeInfo& Info() const { return GetUndercutTypeInfo(m_nTypeIndex); }
    int GetTypeIndex() const { return m_nTypeIndex; }

    // ---- the entity ----------------------------------------------------------
    void Serialize(platform::Archive& ar) override;
    int GetType() const override { return ENTITY_UNDERCUT; }
    int GetSubTypeCode() const override { return ENTITY_UNDERCUT; }
    std::unique_ptr<CTavEntity> Clone() const override;
    // A clone that also keeps the ids, the dialog state, the reference point,
    // the link words and the modify flag (the old state a modification keeps
    // for undo).
    std::unique_ptr<CTavUndercut> FullCopy() const;
    void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                     platform::COLORREF color) override;
    void FillListPage(CListPageInterface& page, std::string layerName,
                      const rxyzcoord_record& picked, double aperture,
                      platform::DeviceContext* dc, platform::COLORREF highlight) override;
    std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const override;
    unsigned GetNameStringId() const override;

    // ---- the drawing's questions (CUndercutLinks) ------------------------------
    int GetFamily() const override { return GetUndercutKind(); }
    int GetLinkId(int which) const override;
    void GetLinkFields(int& first, int& second) const override;
    int GetCornerCase() const override { return m_nQuadrant; }

    // ---- fields ----------------------------------------------------------------
    int GetUndercutKind() const { return Info().kind; }
    void SetDialogState(int state) { m_nDialogState = state; }
    int GetDialogState() const { return m_nDialogState; }
    void SetQuadrant(int quadrant) { m_nQuadrant = quadrant; }
    int GetQuadrant() const { return m_nQuadrant; }
    void SetUndercutOrientation(int code) { m_nUndercutOrientation = code; }
    int GetUndercutOrientation() const { return m_nUndercutOrientation; }
    void SetModifyFlag(int flag) { m_nModifyFlag = flag; }
    int GetModifyFlag() const { return m_nModifyFlag; }
    void SetReferencePoint(const rxyzcoord_record& p) { m_reference = p; }
    const rxyzcoord_record& GetReferencePoint() const { return m_reference; }
    void SetLinkFields(int first, int second)
    {
        m_nLink1 = first;
        m_nLink2 = second;
    }
    void SetEntityIds(int first, int second, int replaced)
    {
        m_nFirstId = first;
        m_nSecondId = second;
        m_nReplacedId = replaced;
    }
    int GetFirstEntityId() const { return m_nFirstId; }
    int GetSecondEntityId() const { return m_nSecondId; }
    int GetReplacedEntityId() const { return m_nReplacedId; }

    // The parameter block in the type's order; n values (the rest ignored).
    void SetParameters(const double* values, int n);
    double Parameter(int index) const { return m_params[static_cast<std::size_t>(index)]; }
    double& ParameterRef(int index) { return m_params[static_cast<std::size_t>(index)]; }
    // S5: the face line's length of the last generation.
    double GetFaceLength() const { return m_dFaceLength; }

    // ---- generation ---------------------------------------------------------------
    // 0 cancelled, 1 built (members and records set), 2 to be called again.
    int Generate(CTavLine* face, CTavLine* horizontal, UndercutLineRecord* faceOut,
                 UndercutLineRecord* horizontalOut);
    // 1 rebuilt (records set), 0 cancelled (parameters and colour as before).
    int Modify(CTavLine* face, CTavLine* horizontal, UndercutLineRecord* faceOut,
               UndercutLineRecord* horizontalOut);
    // Runs the type's parameter dialog; 1 OK (colour, dialog state and the
    // out values set), 0 cancelled.
    int EditParameters(double radius, double second, double* out);

    // ---- shared construction routines ------------------------------------------------
    static rxyzcoord_record* PointAtAngle(double angleDeg, rxyzcoord_record origin,
                                          rxyzcoord_record* out, double distance);
    // Mode 1: the arc only; otherwise both lines are cut to the tangent points
    // (each then ends at the arc). Null when there is no such fillet.
    static std::unique_ptr<CTavArc> FilletTwoLines(CTavLine* a, CTavLine* b, double radius,
                                                   int mode);
    // Modes 1 (line below the centre) and 3 (line left of the centre).
    static std::unique_ptr<CTavArc> ArcThroughPointTangentToLine(rxyzcoord_record p,
                                                                 CTavLine* line, double radius,
                                                                 int mode);
    static int JoinAtCorner(UndercutLineRecord* face, UndercutLineRecord* horizontal,
                            int quadrant);

protected:
    // Default construction (loading, clones): every field value-initialised.
    explicit CTavUndercut(int typeIndex);
    // The factory's construction for a quadrant.
    CTavUndercut(int typeIndex, int quadrant);

    int GenerateShoulder(CTavLine* face, CTavLine* horizontal, UndercutLineRecord* faceOut,
                         UndercutLineRecord* horizontalOut);
    int GenerateDiameter(CTavLine* line, UndercutLineRecord* firstOut,
                         UndercutLineRecord* secondOut);

private:
    int m_nTypeIndex;
    std::array<double, 8> m_params{};
    double m_dFaceLength = 0.0;
    int m_nFirstId = 0;
    int m_nSecondId = 0;
    int m_nReplacedId = 0;
    int m_nDialogState = 0;
    int m_nQuadrant = 0;
    int m_nUndercutOrientation = 0;
    rxyzcoord_record m_reference{};
    int m_nLink1 = 0;
    int m_nLink2 = 0;
    int m_nModifyFlag = 0;
};

#define TAVO_UNDERCUT_TYPE_CLASS(Class, Index)                                   \
    class Class : public CTavUndercut {                                         \
        TAVO_DECLARE_SERIAL(Class)                                              \
    public:                                                                     \
        Class() : CTavUndercut(Index) {}                                        \
        explicit Class(int quadrant) : CTavUndercut(Index, quadrant) {}         \
    };

TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA1, 0)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA2, 1)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA3, 2)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA4, 3)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA5, 4)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA6, 5)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA7, 6)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA8, 7)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA9, 8)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA10, 9)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeA11, 10)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeB1, 11)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeB2, 12)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeB3, 13)
TAVO_UNDERCUT_TYPE_CLASS(CTavUndercutTypeB4, 14)

#undef TAVO_UNDERCUT_TYPE_CLASS

// The factory: a new undercut of the type of the button, for the quadrant
// (-1 for the diameter types); null for any other id.
std::unique_ptr<CTavUndercut> CreateUndercut(int buttonId, int quadrant);

// Registers the fifteen classes for loading.
void RegisterUndercutClasses();
