/*
 * Reads and writes a job document through one routine, with the archive's direction choosing the
 * branch. CTAVODoc::Serialize handles the leading kind word and layout number, lets CheckJobKind
 * turn down jobs of another application, and passes the setup, entities and operations to
 * JobFile::SerializeBody. The body puts no markers between its sections, so storing and loading
 * must visit the parts in the same order, and sections that older kinds lack are skipped by
 * testing kindRead.
 */
#include "shell/JobFile.h"

#include <cstdint>

#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "shell/CTAVODoc.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace detail_jobfile {

// Lowest byte first: 0B 00 00 00 gives 11. The casts come before the shifts so that a high top
// byte is not shifted into the sign of an int.
std::uint32_t Word(const unsigned char* b)
{
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

}  // namespace detail_jobfile

void JobFile::SerializeBody(platform::Archive& ar, JobFileParts parts, unsigned kindRead,
                            int layout)
{
    const bool storing = ar.IsStoring();
    parts.setUp.SerializeWithVersion(ar, &layout);
    parts.setUp.m_machiningLocations.Serialize(ar);
    parts.entities.Serialize(ar);
    if (storing) {
        platform::WriteObjectList(ar, parts.operations.GetTools());
        platform::WriteObjectList(ar, parts.operations.GetSubPrograms());
    } else {
        platform::ReadObjectList(ar, parts.operations.GetTools());
        platform::ReadObjectList(ar, parts.operations.GetSubPrograms());
    }
    parts.operations.Serialize(ar);
    // A file of kind 3, for example, has local coordinates and table positions but neither work
    // offsets nor a chaining tolerance.
    if (storing || kindRead > 10)
        parts.setUp.m_workOffsets.Serialize(ar);
    if (storing || kindRead > 2) {
        parts.setUp.m_localCoordinates.Serialize(ar);
        parts.setUp.m_tablePositions.Serialize(ar);
    }
    // Kind 2 files do hold machining locations; they are read above to move the archive past them
    // and then dropped.
    if (!storing && kindRead == 2)
        parts.setUp.m_machiningLocations.DeleteAll();
    // Grooves drawn on other layers follow the grooving operations just read.
    if (!storing && ar.Ok())
        parts.entities.RefreshGrooveShapes();
    if (storing) {
        ar.WriteDouble(GetChainingTolerance());
    } else if (kindRead > 3) {
        const double tolerance = ar.ReadDouble();
        // The tolerance lives outside the document, so a failed read must leave the current one as
        // it was.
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

void CTAVODoc::Serialize(platform::Archive& ar)
{
    m_bKindMismatch = 0;
    m_bVersion71File = 0;
    JobFileParts parts{m_WorkSetUp, m_EntityList, m_OperationList};
    if (ar.IsStoring()) {
        ar.WriteUInt32(static_cast<std::uint32_t>(m_nMachineKind));
        ar.WriteInt32(JOB_LAYOUT);
        JobFile::SerializeBody(ar, parts, static_cast<unsigned>(m_nMachineKind), JOB_LAYOUT);
        return;
    }
    const unsigned kindRead = ar.ReadUInt32();
    const int layout = kindRead > 10 ? ar.ReadInt32() : -1;
    if (ar.Failed() || !CheckJobKind(kindRead)) {
        ar.SetError(platform::Archive::badClass);
        return;
    }
    JobFile::SerializeBody(ar, parts, kindRead, layout);
}

int CTAVODoc::CheckJobKind(unsigned kindRead)
{
    // Old kinds 1 to 4 become 11 to 14 before the comparison. An unknown kind returns 0 without a
    // message and leaves m_bKindMismatch clear.
    const unsigned kind = kindRead < 5 ? kindRead + 10 : kindRead;
    if (kind == static_cast<unsigned>(m_nMachineKind))
        return 1;
    const char* other = kind == KIND_MILL       ? "TAVOmill"
                        : kind == KIND_TURNMILL ? "TAVOturnmill"
                        : kind == KIND_KELVAD   ? "Kelvad"
                                                : nullptr;
    if (other != nullptr) {
        platform::DoMessageBox(std::string("Current application is TAVOturn\nCannot open ") + other +
                               " application ");
        m_bKindMismatch = 1;
    }
    return 0;
}
