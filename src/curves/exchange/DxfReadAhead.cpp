#include "curves/exchange/DxfReadAhead.h"

#include "curves/exchange/DxfSimpleEntities.h"

#include <sys/mman.h>

#include <system_error>

namespace detail_dxfReadAhead {

// A LINE takes at least this many bytes (its name, a layer and four
// coordinates of a character each), an ARC or CIRCLE a few less: a table
// of one record per so many bytes of what is left holds every entity of a
// drawing of them. A reader that fills it stops; the import reads the rest
// itself.
constexpr std::size_t kLeastEntityBytes = 24;
// How far past the place asked for a first entity is looked for.
constexpr std::size_t kSearchBytes = std::size_t{64} << 10;

bool IsCodeZero(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line == "0";
}

}  // namespace detail_dxfReadAhead

bool DxfReadAhead::Start(const CExchangeText& text, std::size_t from, bool withCircles,
                         const DxfLayerIndex::Hasher& hasher)
{
    using namespace detail_dxfReadAhead;
    Stop();
    m_from = CExchangeText::npos;
    if (from == 0 || from >= text.Size())
        return false;
    // To the start of the next line, then to a name line of one of the kinds
    // that follows a 0 group's code line. In a well-formed file a value line
    // is followed by a code line, which is a number: "0" then a name is a
    // code and its value.
    std::size_t at = from;
    text.NextLine(at);
    std::string_view before = text.NextLine(at);
    std::size_t found = CExchangeText::npos;
    while (!text.AtEnd(at) && at - from < kSearchBytes) {
        const std::size_t start = at;
        const std::string_view line = text.NextLine(at);
        if ((line == "LINE" || line == "ARC" || (withCircles && line == "CIRCLE")) && IsCodeZero(before)) {
            found = start;
            break;
        }
        before = line;
    }
    if (found == CExchangeText::npos)
        return false;
    m_capacity = (text.Size() - found) / kLeastEntityBytes + 1;
    // Room for as many records as the rest of the file could hold, of which
    // only what the reader writes is ever touched; in large pages where the
    // system gives them, a fault per 2 MB of records instead of one per 4 KB.
    const std::size_t bytes = m_capacity * sizeof(Record);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return false;
#ifdef MADV_HUGEPAGE
    madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    m_records = std::unique_ptr<Record[], FreeRecords>(static_cast<Record*>(memory), FreeRecords{bytes});
    m_published.store(0, std::memory_order_relaxed);
    m_done.store(false, std::memory_order_relaxed);
    m_stop.store(false, std::memory_order_relaxed);
    m_from = found;
    m_hasher = hasher;
    try {
        m_thread = std::thread(&DxfReadAhead::Run, this, &text, withCircles);
    } catch (const std::system_error&) {
        m_from = CExchangeText::npos;
        return false;
    }
    return true;
}

void DxfReadAhead::FreeRecords::operator()(Record* records) const
{
    munmap(records, bytes);
}

void DxfReadAhead::Run(const CExchangeText* text, bool withCircles)
{
    using dxfsimple::Outcome;
    const auto noLayerLookAhead = [](std::string_view) {};
    std::size_t at = m_from;
    std::size_t count = 0;
    while (count < m_capacity && !text->AtEnd(at) && !m_stop.load(std::memory_order_relaxed)) {
        Record& record = m_records[count];
        record.start = at;
        const std::string_view name = text->NextLine(at);
        if (name == "ENDSEC")
            break;
        std::string_view layer;
        Outcome outcome = Outcome::kDataMissing;
        if (name == "LINE") {
            rxyzcoord_record p1, p2;
            outcome = dxfsimple::ReadLine(*text, at, layer, p1, p2, noLayerLookAhead);
            record.kind = Record::kLine;
            record.v[0] = p1.x;
            record.v[1] = p1.y;
            record.v[2] = p2.x;
            record.v[3] = p2.y;
        } else if (name == "ARC" || (withCircles && name == "CIRCLE")) {
            arctype_record arc;
            outcome = dxfsimple::ReadArc(*text, at, name == "CIRCLE", layer, arc, noLayerLookAhead);
            record.kind = Record::kArc;
            record.v[0] = arc.cx;
            record.v[1] = arc.cy;
            record.v[2] = arc.radius;
            record.v[3] = arc.start_angle;
            record.v[4] = arc.end_angle;
        } else {
            // Passed over to the next 0 group, as an entity the import does
            // not read is; the import reads it itself.
            int code = 0;
            std::string_view value;
            while (dxfsimple::NextGroup(*text, at, code, value)) {
            }
        }
        if (outcome != Outcome::kMade || layer.size() > UINT32_MAX) {
            record.kind = Record::kOther;
            record.layer = nullptr;
            record.layerSize = 0;
            record.hash = 0;
        } else {
            record.layer = layer.data();
            record.layerSize = static_cast<std::uint32_t>(layer.size());
            record.hash = m_hasher(layer);
        }
        record.end = at;
        m_published.store(++count, std::memory_order_release);
    }
    m_done.store(true, std::memory_order_release);
}

std::size_t DxfReadAhead::WaitBeyond(std::size_t taken, std::chrono::microseconds patience) const
{
    std::size_t ready = Ready();
    if (ready > taken || m_from == CExchangeText::npos)
        return ready;
    const auto until = std::chrono::steady_clock::now() + patience;
    for (int turn = 1;; ++turn) {
        // Done is set after the last record is: a reader found done has
        // nothing more to hand over.
        const bool done = m_done.load(std::memory_order_acquire);
        ready = Ready();
        if (ready > taken || done)
            return ready;
        if (turn % 64 == 0 && std::chrono::steady_clock::now() >= until)
            return ready;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

void DxfReadAhead::Stop()
{
    if (!m_thread.joinable())
        return;
    m_stop.store(true, std::memory_order_relaxed);
    m_thread.join();
}
