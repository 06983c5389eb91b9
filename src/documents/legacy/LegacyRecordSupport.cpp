/*
 * Holds the state and the steps shared by the old records while one document is read. The face
 * state is reached through one global pointer that ScopedFaces sets and restores, so reads can
 * nest but must end in reverse order. An operation passes through ToolChangeAtEnd,
 * GenerateConverted and AppendConverted in that order. The stock in the read state links the
 * operations: each successful generation replaces it for the next one, so they must be converted
 * in sequence order.
 */
#include "documents/legacy/LegacyRecordSupport.h"

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "machining/framework/operations/OperationStock.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace detail_LegacyRecordSupport {

legacyrecords::FaceState* g_faces = nullptr;

}  // namespace detail_LegacyRecordSupport

namespace legacyrecords {

int FaceState::FindFaceByName(const std::string& name) const
{
    for (const auto& face : faces)
        if (face.first == name)
            return face.second;
    return 0;
}

ScopedFaces::ScopedFaces() : previous_(detail_LegacyRecordSupport::g_faces)
{
    detail_LegacyRecordSupport::g_faces = &state_;
}

ScopedFaces::~ScopedFaces()
{
    detail_LegacyRecordSupport::g_faces = previous_;
}

FaceState* ActiveFaces()
{
    return detail_LegacyRecordSupport::g_faces;
}

// Also fails when the read has no operation list, so callers with a non-null result may use
// s->operations unchecked.
legacymotions::ReadState* StateFor(platform::Archive& ar)
{
    legacymotions::ReadState* s = legacymotions::ActiveRead();
    if (!ar.IsLoading() || s == nullptr || s->operations == nullptr) {
        ar.SetError(platform::Archive::badClass);
        return nullptr;
    }
    return s;
}

CToolData* LastTool(const legacymotions::ReadState& s)
{
    if (s.operations == nullptr || s.operations->GetTools().empty())
        return nullptr;
    return s.operations->GetTools().back().get();
}

// The count is taken first. The loop stops at the first archive error, so a damaged count does not
// keep it running.
void ReadConvertingList(platform::Archive& ar)
{
    for (std::uint32_t n = ar.ReadCount(); n > 0 && ar.Ok(); --n)
        ar.ReadObject();
}

int ToolChangeAtEnd(const legacymotions::ReadState& s, const CToolData* tool)
{
    if (tool == nullptr || s.operations == nullptr)
        return 0;
    return s.operations->IsToolChangeNeeded(tool->nToolNumber, COperationList::APPEND, nullptr);
}

int GenerateConverted(legacymotions::ReadState& s, CMachiningData& operation, CToolData* tool, int toolChange)
{
    CToolpathContext context;
    context.tool = tool;
    context.workSetUp = s.workSetUp;
    context.drawing = s.drawing;
    context.stock = s.stock.get();
    context.mode = 4;
    context.flag = toolChange;
    operation.SetValidationState(1);
    // Without a tool or a work set-up nothing is generated, and the result 0 is handled like a
    // failed generation. The validation state is 1 only during this call.
    const int result = tool != nullptr && s.workSetUp != nullptr ? operation.GenerateToolpath(context) : 0;
    operation.SetValidationState(0);
    if (result == 0) {
        platform::DoMessageBox("Machining failed, in " + operation.GetName() + " operation",
                               platform::MB_OK | platform::MB_ICONINFORMATION);
        return 0;
    }
    if (s.drawing != nullptr && s.operations != nullptr) {
        // The operation is not in the list yet, so its own contour is added to the copied stock
        // separately. After a failure the previous stock stays in place.
        std::shared_ptr<CContour> after = StockCopyBefore(*s.operations, *s.drawing, 0);
        if (after)
            CopyAsBlank(*s.drawing, *after, operation.GetContour());
        s.stock = std::move(after);
    }
    return result;
}

void AppendConverted(legacymotions::ReadState& s, std::unique_ptr<CMachiningData> operation, const CToolData* tool)
{
    // Without a tool the operation is still appended, with its number and id untouched.
    if (tool != nullptr) {
        operation->AssignToolNumber(tool->nToolNumber);
        operation->SetToolId(tool->GetToolId());
    }
    s.operations->InsertOperation(std::move(operation), COperationList::APPEND);
}

}  // namespace legacyrecords
