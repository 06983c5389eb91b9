// The undercut base: the type table, construction, the archive record,
// clones, the drawing's questions, listing and the parameter dialog step.
#include "geometry/objects/undercuts/CTavUndercut.h"

#include <cmath>
#include <cstdio>

#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityRecords.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/StringTable.h"

// The number at the end is the schema of the stored record. A type that starts to store more needs
// a higher number here and a test of the loaded schema in Serialize, as type A4 has with 6.
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA1, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA2, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA3, platform::VERSIONABLE_SCHEMA | 5)
// S4 keeps its L2 since schema 6; schema 5 records still load.
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA4, platform::VERSIONABLE_SCHEMA | 6)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA5, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA6, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA7, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA8, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA9, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA10, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeA11, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeB1, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeB2, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeB3, platform::VERSIONABLE_SCHEMA | 5)
TAVO_IMPLEMENT_SERIAL(CTavUndercutTypeB4, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_CTavUndercut {

// The row number is the type index that m_nTypeIndex, both NewOfType switches and the special
// cases for 3, 8 and 14 rely on, so rows must not be reordered. Kind 1 is generated at a shoulder,
// kind 2 on a diameter. The count must match the names listed, and their order is the order of
// m_params. The number after the names is the parameter left out of the archive loop, or -1 for
// none: in S9 it is 4, which is D2.
const UndercutTypeInfo kTypes[15] = {
    {"CTavUndercutTypeA1", "S1", 1, 6444, 6, {"L1", "R1", "R2", "A1", "D1", "D2"}, -1, 25651, 11649},
    {"CTavUndercutTypeA2", "S2", 1, 6253, 8, {"L1", "L2", "R1", "R2", "A1", "A2", "D1", "D2"}, -1, 25652, 11731},
    {"CTavUndercutTypeA3", "S3", 1, 6325, 5, {"L1", "R1", "A1", "D1", "D2"}, 0, 25653, 11799},
    {"CTavUndercutTypeA4", "S4", 1, 6446, 4, {"L2", "R1", "D1", "D2"}, 0, 25654, 11862},
    {"CTavUndercutTypeA5", "S5", 1, 6448, 8, {"L1", "L2", "R1", "R2", "R3", "D1", "D2", "D3"}, -1, 25655, 11945},
    {"CTavUndercutTypeA6", "S6", 1, 6450, 6, {"L1", "L2", "R1", "R2", "D1", "D2"}, -1, 25656, 12018},
    {"CTavUndercutTypeA7", "S7", 1, 6452, 7, {"L1", "L2", "R1", "R2", "A1", "D1", "D2"}, -1, 25657, 12096},
    {"CTavUndercutTypeA8", "S8", 1, 6454, 5, {"L1", "R1", "R2", "D1", "D2"}, -1, 25658, 12164},
    {"CTavUndercutTypeA9", "S9", 1, 5004, 5, {"L2", "R1", "R2", "H1", "D2"}, 4, 25659, 12232},
    {"CTavUndercutTypeA10", "S10", 1, 5005, 5, {"L2", "A1", "D1", "D2", "H1"}, -1, 25660, 12300},
    {"CTavUndercutTypeA11", "S11", 1, 5006, 6, {"L2", "R1", "A1", "A2", "D1", "D2"}, -1, 25661, 12373},
    {"CTavUndercutTypeB1", "D1", 2, 6455, 7, {"L1", "R1", "R2", "A1", "A2", "D1", "D2"}, -1, 25662, 12451},
    {"CTavUndercutTypeB2", "D2", 2, 6255, 6, {"L1", "R1", "R2", "A1", "D1", "D2"}, -1, 25663, 12524},
    {"CTavUndercutTypeB3", "D3", 2, 6327, 3, {"R1", "D1", "D2"}, -1, 0, 12582},
    {"CTavUndercutTypeB4", "D4", 2, 6458, 4, {"L1", "R1", "D1", "D2"}, -1, 25664, 12645},
};

// Makes an object without a quadrant, for Clone, which copies the quadrant and orientation over
// itself. An index outside 0 to 14 gives null.
std::unique_ptr<CTavUndercut> NewOfType(int index)
{
    switch (index) {
    case 0: return std::make_unique<CTavUndercutTypeA1>();
    case 1: return std::make_unique<CTavUndercutTypeA2>();
    case 2: return std::make_unique<CTavUndercutTypeA3>();
    case 3: return std::make_unique<CTavUndercutTypeA4>();
    case 4: return std::make_unique<CTavUndercutTypeA5>();
    case 5: return std::make_unique<CTavUndercutTypeA6>();
    case 6: return std::make_unique<CTavUndercutTypeA7>();
    case 7: return std::make_unique<CTavUndercutTypeA8>();
    case 8: return std::make_unique<CTavUndercutTypeA9>();
    case 9: return std::make_unique<CTavUndercutTypeA10>();
    case 10: return std::make_unique<CTavUndercutTypeA11>();
    case 11: return std::make_unique<CTavUndercutTypeB1>();
    case 12: return std::make_unique<CTavUndercutTypeB2>();
    case 13: return std::make_unique<CTavUndercutTypeB3>();
    case 14: return std::make_unique<CTavUndercutTypeB4>();
    default: return nullptr;
    }
}

// The same choice for a new undercut whose quadrant is known. Both switches must name the same
// class for the same index, or a clone would be of another type than its original.
std::unique_ptr<CTavUndercut> NewOfType(int index, int quadrant)
{
    switch (index) {
    case 0: return std::make_unique<CTavUndercutTypeA1>(quadrant);
    case 1: return std::make_unique<CTavUndercutTypeA2>(quadrant);
    case 2: return std::make_unique<CTavUndercutTypeA3>(quadrant);
    case 3: return std::make_unique<CTavUndercutTypeA4>(quadrant);
    case 4: return std::make_unique<CTavUndercutTypeA5>(quadrant);
    case 5: return std::make_unique<CTavUndercutTypeA6>(quadrant);
    case 6: return std::make_unique<CTavUndercutTypeA7>(quadrant);
    case 7: return std::make_unique<CTavUndercutTypeA8>(quadrant);
    case 8: return std::make_unique<CTavUndercutTypeA9>(quadrant);
    case 9: return std::make_unique<CTavUndercutTypeA10>(quadrant);
    case 10: return std::make_unique<CTavUndercutTypeA11>(quadrant);
    case 11: return std::make_unique<CTavUndercutTypeB1>(quadrant);
    case 12: return std::make_unique<CTavUndercutTypeB2>(quadrant);
    case 13: return std::make_unique<CTavUndercutTypeB3>(quadrant);
    case 14: return std::make_unique<CTavUndercutTypeB4>(quadrant);
    default: return nullptr;
    }
}

// The format must consume exactly one double. The result is cut to 255 characters, as snprintf
// keeps the last byte for the terminator.
std::string Format(const std::string& format, double a)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format.c_str(), a);
    return buffer;
}

// As above, but for a format that takes two doubles, such as a point.
std::string Format(const std::string& format, double a, double b)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format.c_str(), a, b);
    return buffer;
}

// The label string of a parameter name.
unsigned LabelId(const std::string& name)
{
    static const std::pair<const char*, unsigned> kLabels[] = {
        {"L1", 25821}, {"R1", 25822}, {"R2", 25823}, {"L2", 25824}, {"D1", 25825}, {"D2", 25826},
        {"A1", 25827}, {"A2", 25828}, {"R3", 25829}, {"D3", 25830}, {"H1", 25831}};
    for (const auto& entry : kLabels)
        if (name == entry.first)
            return entry.second;
    // No string has been assigned to the name; Label takes 0 as the sign to show the name itself.
    return 0;
}

// Falls back to the bare name, such as L1, both when the name has no string number and when the
// string table lacks that string.
std::string Label(const char* name)
{
    const unsigned id = LabelId(name);
    return id != 0 && platform::HasString(id) ? platform::LoadString(id) : std::string(name);
}

std::string Text(unsigned id, const char* fallback)
{
    return platform::HasString(id) ? platform::LoadString(id) : std::string(fallback);
}

}  // namespace detail_CTavUndercut

// An index out of range gives row 0, so the reference is always valid. A caller that must tell a
// bad index apart has to check it first: 15 and -1 both come back as S1.
const UndercutTypeInfo& GetUndercutTypeInfo(int index)
{
    if (index < 0 || index > 14)
        index = 0;
    return detail_CTavUndercut::kTypes[index];
}

// Searches the table by button number: 6446 gives 3, the row of S4. An unknown button gives -1,
// which must not go on to GetUndercutTypeInfo, since that would turn it into S1.
int UndercutTypeIndexOfButton(int buttonId)
{
    for (int i = 0; i < 15; ++i)
        if (detail_CTavUndercut::kTypes[i].button == buttonId)
            return i;
    return -1;
}

// Goes from button to table row to class: 6327 is row 13 and makes a CTavUndercutTypeB3. The
// caller owns the result and must expect null for a button that is not in the table.
std::unique_ptr<CTavUndercut> CreateUndercut(int buttonId, int quadrant)
{
    const int index = UndercutTypeIndexOfButton(buttonId);
    if (index < 0)
        return nullptr;
    return detail_CTavUndercut::NewOfType(index, quadrant);
}

// The registry learns of these classes only through this call. A new type needs a line here as
// well as a serial macro, a table row and a case in both NewOfType switches.
void RegisterUndercutClasses()
{
    auto& registry = platform::ClassRegistry::Global();
    registry.Register(CTavUndercutTypeA1::classInfo);
    registry.Register(CTavUndercutTypeA2::classInfo);
    registry.Register(CTavUndercutTypeA3::classInfo);
    registry.Register(CTavUndercutTypeA4::classInfo);
    registry.Register(CTavUndercutTypeA5::classInfo);
    registry.Register(CTavUndercutTypeA6::classInfo);
    registry.Register(CTavUndercutTypeA7::classInfo);
    registry.Register(CTavUndercutTypeA8::classInfo);
    registry.Register(CTavUndercutTypeA9::classInfo);
    registry.Register(CTavUndercutTypeA10::classInfo);
    registry.Register(CTavUndercutTypeA11::classInfo);
    registry.Register(CTavUndercutTypeB1::classInfo);
    registry.Register(CTavUndercutTypeB2::classInfo);
    registry.Register(CTavUndercutTypeB3::classInfo);
    registry.Register(CTavUndercutTypeB4::classInfo);
}

// ---- construction -----------------------------------------------------------------------

CTavUndercut::CTavUndercut(int typeIndex) : m_nTypeIndex(typeIndex) {}

// The type index is set in the initializer list because Info() in the body depends on it.
CTavUndercut::CTavUndercut(int typeIndex, int quadrant) : m_nTypeIndex(typeIndex)
{
    m_nQuadrant = quadrant;
    // The codes do not rise with the quadrant: 1 gives 103 and 2 gives 102. A quadrant outside 0
    // to 3 is stored as it is, but the orientation keeps its default.
    static const int kCodes[4] = {101, 103, 102, 104};
    if (quadrant >= 0 && quadrant <= 3)
        m_nUndercutOrientation = kCodes[quadrant];
    if (Info().kind == 2)
        m_nLink1 = 1;
}

CTavUndercut::~CTavUndercut() = default;

// Values come in the order of the type's names in the table. Surplus ones are ignored, so S4 takes
// four of six, and with fewer values the remaining parameters keep what they had.
void CTavUndercut::SetParameters(const double* values, int n)
{
    const int count = std::min(n, Info().count);
    for (int i = 0; i < count; ++i)
        m_params[static_cast<std::size_t>(i)] = values[i];
}

// ---- archive ----------------------------------------------------------------------------

void CTavUndercut::Serialize(platform::Archive& ar)
{
    BeginSerialize(ar);
    // Kept aside and put back after the member list, so that the test for schema 6 further down
    // sees the schema of this record whatever reading the members did to the field.
    const unsigned schema = m_nLoadingSchema;
    m_members.Serialize(ar);
    m_nLoadingSchema = schema;
    const UndercutTypeInfo& info = Info();
    if (ar.IsStoring()) {
        // The order from here on is the record layout. The reading branch has to match it field
        // for field, including the place of the attributes after the id.
        ar << m_nId;
        SerializeAttributes(ar, true);
        ar << m_nFirstId << m_nSecondId << m_nReplacedId;
        ar << m_nDialogState << m_nQuadrant << m_nUndercutOrientation;
        ar << m_nLink1 << m_nLink2;
        ar << m_reference.x << m_reference.y;
        // The number of values is not stored; it follows from the type. Changing a count or the
        // skipped index in the table therefore changes the layout of that type's records.
        for (int i = 0; i < info.count; ++i)
            if (i != info.skipArchived)
                ar << m_params[static_cast<std::size_t>(i)];
        // For S4 the loop has passed over index 0 and written R1, D1 and D2. L2 follows at the
        // end, where a schema 5 record simply stops.
        if (m_nTypeIndex == 3)
            ar << m_params[0];
    } else {
        ar >> m_nId;
        SerializeAttributes(ar, true);
        ar >> m_nFirstId >> m_nSecondId >> m_nReplacedId;
        ar >> m_nDialogState >> m_nQuadrant >> m_nUndercutOrientation;
        ar >> m_nLink1 >> m_nLink2;
        ar >> m_reference.x >> m_reference.y;
        // What the record does not carry starts from zero, never from
        // whatever the object held before.
        m_params.fill(0.0);
        m_dFaceLength = 0.0;
        m_reference.z = 0.0;
        m_nModifyFlag = 0;
        for (int i = 0; i < info.count; ++i)
            if (i != info.skipArchived)
                ar >> m_params[static_cast<std::size_t>(i)];
        // A schema 5 record has no L2, so the value stays at the 0 filled in above. Reading it
        // regardless would take bytes that belong to whatever comes next in the archive.
        if (m_nTypeIndex == 3 && schema >= 6)
            ar >> m_params[0];
    }
    EndSerialize();
}

// Copies the look, parameters, face length, quadrant, orientation and members, but not the linked
// ids, dialog state, reference point, link fields or modify flag; FullCopy adds those. The type
// index must be 0 to 14, since NewOfType gives null for others and the result is used at once.
std::unique_ptr<CTavEntity> CTavUndercut::Clone() const
{
    auto copy = detail_CTavUndercut::NewOfType(m_nTypeIndex);
    copy->m_nLayerId = m_nLayerId;
    copy->SetId(m_nId);
    copy->SetLineStyle(m_nLineStyle);
    copy->SetColor(m_color);
    copy->SetLineWidth(m_nLineWidth);
    copy->m_params = m_params;
    copy->m_dFaceLength = m_dFaceLength;
    copy->m_nQuadrant = m_nQuadrant;
    copy->m_nUndercutOrientation = m_nUndercutOrientation;
    copy->AppendClonesOf(*this);
    return copy;
}

std::unique_ptr<CTavUndercut> CTavUndercut::FullCopy() const
{
    std::unique_ptr<CTavEntity> base = Clone();
    // The cast holds because Clone makes its object with NewOfType. The raw pointer owns the copy
    // until it is wrapped again at the end.
    auto* copy = static_cast<CTavUndercut*>(base.release());
    copy->m_nFirstId = m_nFirstId;
    copy->m_nSecondId = m_nSecondId;
    copy->m_nReplacedId = m_nReplacedId;
    copy->m_nDialogState = m_nDialogState;
    copy->m_reference = m_reference;
    copy->m_nLink1 = m_nLink1;
    copy->m_nLink2 = m_nLink2;
    copy->m_nModifyFlag = m_nModifyFlag;
    return std::unique_ptr<CTavUndercut>(copy);
}

// The style and width passed in are ignored: members are drawn with style 0 and width 2 in the
// given colour. Deleted and hidden members are left out.
void CTavUndercut::DrawWithPen(platform::DeviceContext* dc, int, int, platform::COLORREF color)
{
    for (auto& member : m_members.Entities())
        if (!member->IsDeleted() && !member->IsHidden())
            member->DrawWithPen(dc, 0, 2, color);
}

// Type 14, shown as D4, is named by the same string that titles the list page; other types keep
// the contour's name.
unsigned CTavUndercut::GetNameStringId() const
{
    if (m_nTypeIndex == 14)
        return 25817;
    return CContour::GetNameStringId();
}

// 1, 2 and 3 select the first, second and replaced id; another number gives 0.
int CTavUndercut::GetLinkId(int which) const
{
    switch (which) {
    case 1: return m_nFirstId;
    case 2: return m_nSecondId;
    case 3: return m_nReplacedId;
    default: return 0;
    }
}

void CTavUndercut::GetLinkFields(int& first, int& second) const
{
    first = m_nLink1;
    second = m_nLink2;
}

// ---- listing ----------------------------------------------------------------------------

void CTavUndercut::FillListPage(CListPageInterface& page, std::string layerName,
                                const rxyzcoord_record& picked, double aperture,
                                platform::DeviceContext* dc, platform::COLORREF highlight)
{
    using namespace detail_CTavUndercut;
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, true);
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, true);
    page.ResetList(CListPageInterface::IDC_LIST_FIRST);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE, Text(25817, "Undercut"));
    const int list = CListPageInterface::IDC_LIST_FIRST;
    page.AddRow(list, Text(25021, "Layer name"), layerName);
    page.AddRow(list, Text(25818, "Undercut type"), Info().name);
    const UndercutTypeInfo& info = Info();
    // The parameter that the archive loop skips is not listed either, so S3 shows R1, A1, D1 and
    // D2 but no L1.
    for (int i = 0; i < info.count; ++i)
        if (i != info.skipArchived)
            page.AddRow(list, Label(info.params[static_cast<std::size_t>(i)]),
                        Format("%f", m_params[static_cast<std::size_t>(i)]));
    // Only the diameter kind lists its start point. The y value comes first, scaled by the
    // diameter factor: y = 10 and x = 5 with a factor of 2 read as 20 and 5.
    if (info.kind == 2)
        page.AddRow(list, Text(25736, "Start point"),
                    Format("%f, %f", m_reference.y * page.GetDiameterFactor(), m_reference.x));
    CTavEntity* member = EntityAt(picked, aperture);
    if (member == nullptr) {
        // Nothing to walk from: Next and Prev would do nothing.
        page.EnableItem(CListPageInterface::IDC_LIST_NEXT, false);
        page.EnableItem(CListPageInterface::IDC_LIST_PREV, false);
        return;
    }
    // Highlights the member, fills the second list and hands the members to
    // the page, whose Next and Prev then walk them.
    ShowListMember(page, GetMemberList(), *member, dc, highlight);
}

// Fills the caller's string and returns it. Unlike the list page this shows every parameter of the
// type and the start point for both kinds.
std::string& CTavUndercut::GetPropertyText(std::string& out, const CTooltipFormat& format) const
{
    using namespace detail_CTavUndercut;
    const UndercutTypeInfo& info = Info();
    out = Text(25817, "Undercut") + "\n\n";
    out += Text(25021, "Layer name") + format.layerText + "\n";
    out += Text(25818, "Undercut type") + " " + info.name + "\n";
    out += Text(25736, "Start point") +
           Format(format.pointFormat, m_reference.y * format.diameterFactor, m_reference.x) + "\n";
    for (int i = 0; i < info.count; ++i) {
        out += Label(info.params[static_cast<std::size_t>(i)]) +
               Format(format.valueFormat, m_params[static_cast<std::size_t>(i)]);
        // The last parameter is followed by an empty line that sets off the text of the picked
        // member.
        out += i + 1 == info.count ? "\n\n" : "\n";
    }
    // EntityAt cannot be called on a const object, hence the cast.
    auto* self = const_cast<CTavUndercut*>(this);
    CTavEntity* member = self->EntityAt(format.pickPoint, format.pickTolerance);
    if (member == nullptr) {
        // The text gathered so far is still returned when no member lies at the picked point; only
        // the member's part is absent.
        platform::WriteErrorLog("Undercut", info.tooltipLine, "error here");
        return out;
    }
    // The member gets a string of its own because a GetPropertyText like this one begins by
    // overwriting its argument.
    std::string memberText;
    out += member->GetPropertyText(memberText, format);
    return out;
}

// ---- the parameter dialog ------------------------------------------------------------------

int CTavUndercut::EditParameters(double radius, double second, double* out)
{
    CUndercutDialogs* dialogs = GetUndercutDialogs();
    // Without dialogs installed the edit counts as cancelled.
    if (dialogs == nullptr)
        return 0;
    CUndercutEditRequest request;
    request.typeIndex = m_nTypeIndex;
    // Only the values the type uses go to the dialog, in table order, so S4 sends four.
    request.values.assign(m_params.begin(), m_params.begin() + Info().count);
    request.radius = radius;
    request.second = second;
    request.vertical = m_dFaceLength;
    request.dialogState = m_nDialogState;
    request.colour = m_color;
    // An answer other than 1 leaves the object and out unchanged, as the edits so far exist only
    // in the request.
    if (dialogs->EditParameters(request) != 1)
        return 0;
    SetColor(request.colour);
    // Type 8, shown as S9, keeps its own dialog state whatever the dialog returns.
    if (m_nTypeIndex != 8)
        m_nDialogState = request.dialogState;
    // The new values go to out and not into m_params, so storing them is up to the caller. out
    // needs room for the type's count of values; if the dialog returns fewer, the remaining places
    // are not written.
    for (int i = 0; i < Info().count && i < static_cast<int>(request.values.size()); ++i)
        out[i] = request.values[static_cast<std::size_t>(i)];
    return 1;
}

// ---- generation and modification --------------------------------------------------------------

int CTavUndercut::Generate(CTavLine* face, CTavLine* horizontal, UndercutLineRecord* faceOut,
                           UndercutLineRecord* horizontalOut)
{
    // Both lines are required even for kind 2, which goes on to use the face alone.
    if (face == nullptr || horizontal == nullptr)
        return 0;
    if (Info().kind == 2)
        return GenerateDiameter(face, faceOut, horizontalOut);
    return GenerateShoulder(face, horizontal, faceOut, horizontalOut);
}

// Generates the undercut again on copies of the two lines, so the lines passed in are not altered.
// Returns 1 with both records filled, or 0 with the records untouched and the earlier parameters
// and colour put back.
int CTavUndercut::Modify(CTavLine* face, CTavLine* horizontal, UndercutLineRecord* faceOut,
                         UndercutLineRecord* horizontalOut)
{
    if (face == nullptr || horizontal == nullptr)
        return 0;
    UndercutLineRecord a{}, b{};
    face->GetLineData(a[0], a[1], a[2], a[3], a[4], a[5]);
    horizontal->GetLineData(b[0], b[1], b[2], b[3], b[4], b[5]);
    // Only the shoulder kind has its two lines joined at the corner of its quadrant before the new
    // run; a diameter undercut works on the lines as they are.
    if (Info().kind == 1)
        JoinAtCorner(&a, &b, m_nQuadrant);
    CTavLine first(a[0], a[1], a[2], a[3], a[4], a[5]);
    CTavLine second(b[0], b[1], b[2], b[3], b[4], b[5]);
    // Taken before the first try so that there is something to go back to. keep owns the copy, and
    // the clone pointer is valid only as long as keep lives.
    const std::unique_ptr<CTavEntity> keep = Clone();
    const auto* clone = static_cast<const CTavUndercut*>(keep.get());
    UndercutLineRecord r1 = a, r2 = b;
    // A result of 2 asks for another try, so starting with it makes the loop run at least once.
    // Each try gets the same two local lines and the records as the previous try left them.
    int result = 2;
    while (result == 2)
        result = Generate(&first, &second, &r1, &r2);
    // The caller's records are written only here, so both pointers must be valid for a run that
    // succeeds.
    if (result == 1) {
        *faceOut = r1;
        *horizontalOut = r2;
        return 1;
    }
    m_params = clone->m_params;
    SetColor(clone->GetColor());
    return 0;
}
