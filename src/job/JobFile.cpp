#include "job/JobFile.h"

#include <cstdint>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSubprogramCall.h"
#include "platform/base/Archive.h"
#include "tools/model/CToolData.h"

namespace detail_jobfile {

std::uint32_t Word(const unsigned char* b)
{
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// New entities take their numbers from the drawing's counter, and
// operations and undo records find entities by number: a counter at or below
// a number the file already holds would give a new line the number of the
// part, and an Undo of that line would erase the part instead. The counter
// goes past every number read (the reserved blank's apart).
void KeepNewNumbersUnused(CEntityList& drawing)
{
    unsigned next = drawing.GetNextId();
    for (const auto& entity : drawing.Entities()) {
        const int id = entity->GetId();
        if (id > 0 && id < CEntityList::RESERVED_BLANK_ID && static_cast<unsigned>(id) >= next)
            next = static_cast<unsigned>(id) + 1;
    }
    drawing.SetNextId(next);
}

}  // namespace detail_jobfile

void JobFile::SerializeBody(platform::Archive& ar, JobFileParts parts, unsigned kindRead,
                            int layout)
{
    const bool storing = ar.IsStoring();
    parts.setUp.SerializeWithVersion(ar, &layout);
    parts.setUp.m_machiningLocations.Serialize(ar);
    parts.entities.Serialize(ar);
    if (!storing && ar.Ok())
        detail_jobfile::KeepNewNumbersUnused(parts.entities);
    if (storing) {
        platform::WriteObjectList(ar, parts.operations.GetTools());
        platform::WriteObjectList(ar, parts.operations.GetSubPrograms());
    } else {
        platform::ReadObjectList(ar, parts.operations.GetTools());
        platform::ReadObjectList(ar, parts.operations.GetSubPrograms());
    }
    parts.operations.Serialize(ar);
    // The calls find their subprograms through the list they stand in; the
    // file keeps no use counts: a tool or subprogram that the sequence names
    // is in use (Remove tool and the subprogram list ask the counts).
    if (!storing) {
        BindSubprogramCalls(parts.operations);
        parts.operations.RecountToolUses();
        parts.operations.RecountSubProgramUses();
    }
    if (storing || kindRead > 10)
        parts.setUp.m_workOffsets.Serialize(ar);
    if (storing || kindRead > 2) {
        parts.setUp.m_localCoordinates.Serialize(ar);
        parts.setUp.m_tablePositions.Serialize(ar);
    }
    if (!storing && kindRead == 2)
        parts.setUp.m_machiningLocations.DeleteAll();
    // Grooves drawn on other layers follow the grooving operations just read.
    if (!storing && ar.Ok())
        parts.entities.RefreshGrooveShapes();
    if (storing) {
        ar.WriteDouble(GetChainingTolerance());
    } else if (kindRead > 3) {
        const double tolerance = ar.ReadDouble();
        if (ar.Ok())
            SetChainingTolerance(tolerance);
    }
}

// A job file starts with its application kind as a 32-bit word: 11 to 14
// followed by the layout number, or 1 to 4 in files of older layouts. NC
// program texts never start with such bytes (they hold no zero bytes).
bool JobFile::LooksLikeJobFile(const unsigned char* bytes, std::size_t size)
{
    if (size < 8)
        return false;
    const std::uint32_t kind = detail_jobfile::Word(bytes);
    if (kind >= 11 && kind <= 14)
        return detail_jobfile::Word(bytes + 4) <= 0xFFFF;
    return kind >= 1 && kind <= 4;
}
