// The main view's blank section of the tool list file, its small services
// to other subsystems, and the blank contour rebuilt from the work set-up.
#include <memory>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

namespace detail_viewblanksection {

constexpr int kDefineBlank = 20116;
constexpr int kStandardBlank = 1;

}  // namespace detail_viewblanksection

// The order of the fields is the file format: kind first, then diameter, length and face Z, the
// same in writing and reading. Kind 0 is written as the number alone, with no dimensions after it.
// Without a document the archive is not touched at all.
void CTAVOView::SerializeBlankDefinition(platform::Archive& ar, int /*layout*/)
{
    if (m_pDocument == nullptr)
        return;
    CWorkSetUp& setUp = m_pDocument->Job().m_WorkSetUp;
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nBlankKind);
        if (m_nBlankKind != 0)
            ar << setUp.m_dBlankDiameter << setUp.m_dBlankLength << setUp.m_dBlankFaceZ;
        return;
    }
    const std::int32_t kind = ar.ReadInt32();
    if (!ar.Ok())
        return;
    m_nBlankKind = kind;
    if (kind != detail_viewblanksection::kStandardBlank)
        return;
    double values[3] = {0.0, 0.0, 0.0};
    // The three numbers are read into a local array first, so a read that fails part way leaves
    // the set-up's diameter, length and face Z as they were.
    for (double& v : values)
        ar >> v;
    if (!ar.Ok())
        return;
    setUp.m_dBlankDiameter = values[0];
    setUp.m_dBlankLength = values[1];
    setUp.m_dBlankFaceZ = values[2];
    RebuildStandardBlank();
}

// Draws the upper half of the blank's outline as two lines, with Z as the first coordinate and the
// radius as the second. For diameter 50, length 100 and face Z 2 they run from (2, 0) to (2, 25)
// and on to (-98, 25).
void CTAVOView::RebuildStandardBlank()
{
    if (m_pDocument == nullptr)
        return;
    CWorkSetUp& setUp = m_pDocument->Job().m_WorkSetUp;
    CEntityList& drawing = m_pDocument->Job().m_EntityList;
    setUp.m_nStandardBlankState = 0;
    CLayer* layer = drawing.GetLayer(CEntityList::LAYER_BLANK);
    const int style = layer ? layer->GetLineStyle() : 0;
    const int width = layer ? layer->GetLineWidth() : 1;
    const platform::COLORREF colour = layer ? layer->GetColor() : 0;
    const double d = setUp.m_dBlankDiameter, l = setUp.m_dBlankLength, z1 = setUp.m_dBlankFaceZ;
    auto blank = std::make_unique<CContour>();
    blank->AddLine(CLineRecord{{z1, 0.0, 0.0}, {z1, d * 0.5, 0.0}}, style, width, colour);
    blank->AddLine(CLineRecord{{z1, d * 0.5, 0.0}, {z1 - l, d * 0.5, 0.0}}, style, width, colour);
    rxyzcoord_record start{};
    blank->Validate(0, start, GetGeometryTolerance());
    blank->SetLineStyle(style);
    blank->SetLineWidth(width);
    const int id = drawing.AddEntityOnLayer(std::move(blank), detail_viewblanksection::kDefineBlank, colour, 0,
                                            CEntityList::LAYER_BLANK);
    // The list owns the contour after the move, so it is found again by its id before it is
    // changed further.
    CTavEntity* added = drawing.FindById(id);
    if (added == nullptr)
        return;
    added->SetZ(0.0);
    // The copy is cloned after SetZ, so that it carries the same Z. It either refreshes the
    // reserved blank in place or becomes it.
    std::unique_ptr<CTavEntity> copy = added->Clone();
    if (CTavEntity* reserved = drawing.GetReservedBlank()) {
        auto* reservedContour = dynamic_cast<CContour*>(reserved);
        if (reservedContour != nullptr)
            reservedContour->Copy(static_cast<const CContour&>(*copy));
        reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    } else {
        copy->SetId(CEntityList::RESERVED_BLANK_ID);
        drawing.Append(std::move(copy));
    }
    Invalidate();
}

int CTAVOView::IsToolChangeNeeded(int toolNumber, int insertPosition)
{
    if (m_pDocument == nullptr)
        return 0;
    return m_pDocument->Job().m_OperationList.IsToolChangeNeeded(toolNumber, insertPosition, nullptr);
}
