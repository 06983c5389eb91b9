// The DXF import's entry, its header and units decision and the scan of the
// ENTITIES section.
#include "curves/exchange/CDxfReader.h"

#include "curves/exchange/CDxfTextStyle.h"
#include "curves/exchange/DxfReadAhead.h"
#include "curves/exchange/ExchangeNumbers.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Numbers.h"
#include "platform/base/FileException.h"

#include <sched.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

namespace detail_dxfReader {

constexpr unsigned kUnitsNotFound = 50237;
constexpr unsigned kFileInInches = 50183;
constexpr unsigned kFileInMillimetres = 50281;

// Releases 2007 (AC1021) and later hold their texts in UTF-8.
bool IsUtf8Release(std::string_view version)
{
    return version.size() == 6 && version.substr(0, 2) == "AC" && version >= "AC1021";
}

// No byte of the word at `at` is 0x80 or above, nor a backslash. Of bytes
// below 0x80, only a zero byte of w ^ backslashes sets its high bit in
// (b - ones) & ~b.
template <class Word>
bool PlainWord(const char* at)
{
    constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xFF;
    constexpr Word kHighs = kOnes * 0x80;
    constexpr Word kBackslashes = kOnes * static_cast<unsigned char>('\\');
    Word w;
    std::memcpy(&w, at, sizeof w);
    const Word b = w ^ kBackslashes;
    return (w & kHighs) == 0 && ((b - kOnes) & ~b & kHighs) == 0;
}

// A word at a time, the last word overlapping those before: names are
// short, and a drawing may bring one for every entity.
bool IsPlainAscii(std::string_view text)
{
    const char* data = text.data();
    const std::size_t n = text.size();
    if (n >= 8) {
        for (std::size_t at = 0; at + 8 < n; at += 8) {
            if (!PlainWord<std::uint64_t>(data + at))
                return false;
        }
        return PlainWord<std::uint64_t>(data + n - 8);
    }
    if (n >= 4)
        return PlainWord<std::uint32_t>(data) && PlainWord<std::uint32_t>(data + n - 4);
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80 || data[i] == '\\')
            return false;
    }
    return true;
}

// The cores this process may run on: a process held to some of the
// machine's cores has fewer.
int CoresToRunOn()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return CPU_COUNT(&cores);
    return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace detail_dxfReader

CDxfReader::CDxfReader() = default;
CDxfReader::~CDxfReader() = default;

void CDxfReader::SetOptions(int insertPoints, int convertPolylines, int ignoreText)
{
    m_nInsertPoints = insertPoints;
    m_nConvertPolylines = convertPolylines;
    m_nIgnoreText = ignoreText;
}

int CDxfReader::Import(CEntityList* list, const std::string& path, platform::DeviceContext* dc,
                       int documentUnits)
{
    m_styles.clear();
    SetDrawing(list);
    const int result = ReadFile(path, dc, documentUnits);
    m_styles.clear();
    return result;
}

bool CDxfReader::Ask(unsigned stringId) const
{
    return m_ask ? m_ask(stringId) : true;
}

void CDxfReader::StartRead()
{
    m_summary = CExchangeSummary();
    m_readAheadCount = 0;
    m_layers.Reset(nullptr);
    m_layerValues.fill(LayerValueSlot{});
    m_hashedValue = std::string_view();
    m_valueHash = 0;
    m_nFontsNotSet = 0;
    m_nFileUnits = UNITS_UNKNOWN;
    m_nCodePage = 0;
}

void CDxfReader::EndRead()
{
    // The mapping and the index are held only while the file is read.
    m_layerValues.fill(LayerValueSlot{});
    m_hashedValue = std::string_view();
    m_valueHash = 0;
    m_layers.Reset(nullptr);
    m_text.Close();
    m_nPos = 0;
}

int CDxfReader::ReadBytes(std::string text, const std::string& name, platform::DeviceContext* dc,
                          int documentUnits)
{
    StartRead();
    m_text.Assign(std::move(text));
    Log(name);
    const int result = ReadMapped(dc, documentUnits);
    EndRead();
    return result;
}

int CDxfReader::ReadFile(const std::string& path, platform::DeviceContext* dc, int documentUnits)
{
    StartRead();
    const platform::FileException failure = m_text.Load(path);
    if (failure.Failed()) {
        platform::ShowFileException(failure);
        Log("Unable to open file");
        return -1;
    }
    Log(path);
    int result = ReadMapped(dc, documentUnits);
    if (m_text.Changed()) {
        // Another program shortened the file meanwhile: what was read of it
        // may be cut anywhere.
        platform::ShowFileException(platform::FileException::FromErrno(EIO, path));
        Log("The file changed while it was read");
        result = -1;
    }
    EndRead();
    return result;
}

int CDxfReader::ReadMapped(platform::DeviceContext* dc, int documentUnits)
{
    // A file without an ENTITIES section holds no drawing to import: it is
    // no DXF file, and the user is told so before any question is asked.
    if (m_pList == nullptr || FindSection("ENTITIES") == CExchangeText::npos) {
        Log("No ENTITIES section");
        return -1;
    }
    m_nPos = 0;
    IndexLayers();
    if (ReadHeader(documentUnits) == -1)
        return 1;
    if (!m_nIgnoreText)
        ReadStyleTable();
    ReadEntities(dc);
    return 1;
}

bool CDxfReader::IsNamed(std::size_t at, std::string_view frame) const
{
    const std::size_t code = m_text.PreviousLine(at);
    const std::size_t framing = code == CExchangeText::npos ? code : m_text.PreviousLine(code);
    return framing != CExchangeText::npos && m_text.LineAt(framing) == frame &&
           ExchangeParseInt(m_text.LineAt(code)) == 2;
}

std::size_t CDxfReader::FindSection(std::string_view name, std::size_t from) const
{
    // A value "ENTITIES" inside a block or a table is no section name.
    const std::size_t first = m_text.Find(name, from);
    for (std::size_t at = first; at != CExchangeText::npos; at = m_text.Find(name, m_text.SkipLines(at, 1))) {
        if (IsNamed(at, "SECTION"))
            return at;
    }
    return from == 0 ? first : CExchangeText::npos;
}

std::string CDxfReader::Text(std::string_view value) const
{
    // Plain ASCII without escapes reads the same in every code page, and
    // most names and texts are such: a drawing with a layer for each entity
    // makes this call for each of them.
    if (detail_dxfReader::IsPlainAscii(value))
        return std::string(value);
    if (m_nCodePage == 1252)
        return ExchangeResolveUnicodeEscapes(ExchangeCp1252ToUtf8(value));
    return ExchangeResolveUnicodeEscapes(ExchangeTextToUtf8(value));
}

std::string_view CDxfReader::TextView(std::string_view value, std::string& buffer) const
{
    if (detail_dxfReader::IsPlainAscii(value))
        return value;
    buffer = Text(value);
    return buffer;
}

void CDxfReader::SkipEntity()
{
    int code = 0;
    std::string_view value;
    while (NextGroup(code, value)) {
    }
}

void CDxfReader::Log(const std::string& message) const
{
    platform::WriteErrorLog("Dxf", __LINE__, message);
}

void CDxfReader::Drop(const std::string& reason)
{
    if (m_summary.Skip(reason))
        Log(reason);
}

// ---- header ------------------------------------------------------------------

int CDxfReader::AskUnitsNotFound()
{
    return Ask(detail_dxfReader::kUnitsNotFound) ? 1 : -1;
}

// Finds the variable in the header and reads the value two lines after it;
// 0 when the header does not hold it.
int CDxfReader::ReadUnitsVariable(const char* name, std::size_t from, std::size_t end, int& value)
{
    const std::size_t at = m_text.Find(name, from, end);
    if (at == CExchangeText::npos)
        return 0;
    std::size_t line = m_text.SkipLines(at, 2);
    if (m_text.AtEnd(line))
        return 0;
    value = ExchangeParseInt(m_text.NextLine(line));
    m_nPos = line;
    return 1;
}

void CDxfReader::ReadCodePage(std::size_t header, std::size_t end)
{
    const std::size_t at = m_text.Find("$DWGCODEPAGE", m_text.SkipLines(header, 1), end);
    if (at == CExchangeText::npos)
        return;
    std::string_view page = m_text.LineAt(m_text.SkipLines(at, 2));
    while (!page.empty() && page.back() == ' ')
        page.remove_suffix(1);
    if (page == "ANSI_1252")
        m_nCodePage = 1252;
}

void CDxfReader::DecideR13Units(int value)
{
    if (value == 2 || value == 3)
        m_nFileUnits = UNITS_INCH;
    else if (value == 1 || value == 4 || value == 5)
        m_nFileUnits = UNITS_MM;
}

void CDxfReader::DecideR14Units(int value)
{
    if (value == 0)
        m_nFileUnits = UNITS_INCH;
    else if (value == 1)
        m_nFileUnits = UNITS_MM;
}

int CDxfReader::ReadHeader(int documentUnits)
{
    const std::size_t header = m_text.Find("HEADER", m_nPos);
    if (header == CExchangeText::npos)
        return AskUnitsNotFound();
    const std::size_t body = m_text.SkipLines(header, 1);
    // The variables are looked for in the header section only.
    std::size_t end = m_text.Find("ENDSEC", body);
    if (end == CExchangeText::npos)
        end = m_text.Size();
    m_nPos = body;
    const std::size_t at = m_text.Find("$ACADVER", body, end);
    const std::string_view version =
        at == CExchangeText::npos ? std::string_view() : m_text.LineAt(m_text.SkipLines(at, 2));
    const std::size_t from = at == CExchangeText::npos ? body : m_text.SkipLines(at, 3);
    ReadCodePage(header, end);
    if (detail_dxfReader::IsUtf8Release(version))
        m_nCodePage = 65001;
    int value = 0;
    if (version == "AC1006") {
        Log("Release R10");
    } else if (version == "AC1009") {
        Log("Release R11 and R12");
        ReadUnitsVariable("$LUNITS", from, end, value);
        return AskUnitsNotFound();
    } else if (version == "AC1012") {
        Log("Release R13");
        if (!ReadUnitsVariable("$LUNITS", from, end, value))
            return AskUnitsNotFound();
        DecideR13Units(value);
    } else if (version == "AC1014" || version == "AC1015") {
        Log(version == "AC1014" ? "Release R14" : "Release R2000");
        if (!ReadUnitsVariable("$MEASUREMENT", from, end, value))
            return AskUnitsNotFound();
        DecideR14Units(value);
    }
    return CompareUnits(documentUnits);
}

int CDxfReader::CompareUnits(int documentUnits)
{
    unsigned question = 0;
    if (m_nFileUnits == UNITS_INCH && documentUnits == 0)
        question = detail_dxfReader::kFileInInches;
    else if (m_nFileUnits == UNITS_MM && documentUnits != 0)
        question = detail_dxfReader::kFileInMillimetres;
    if (question == 0)
        return 1;
    return Ask(question) ? 1 : -1;
}

// ---- entities ------------------------------------------------------------------

int CDxfReader::ReadEntities(platform::DeviceContext* dc)
{
    m_nPos = 0;
    m_nCircle = 0;
    if (m_pList == nullptr)
        return 1;
    if (!m_layers.Indexes(&m_pList->GetLayerTable()))
        IndexLayers();
    // Files damaged by other programs repeat the section: each is read.
    for (std::size_t at = FindSection("ENTITIES"); at != CExchangeText::npos;
         at = FindSection("ENTITIES", m_nPos)) {
        m_nPos = m_text.SkipLines(at, 2);  // past the group code line that ends the section's header
        DxfReadAhead ahead;
        StartReadAhead(ahead, m_nPos);
        std::size_t nextRecord = 0;
        while (!AtEnd()) {
            if (m_nPos >= ahead.From() && TakeReadAhead(ahead, nextRecord))
                continue;
            const std::string_view name = NextLine();
            if (name == "ENDSEC")
                break;
            ScanEntity(name, dc);
        }
    }
    const CExchangeSummary& s = m_summary;
    Log(platform::FormatC("Created %d lines, %d arcs, %d circles, %d points, %d texts, %d contours;"
                          " skipped %d, not read %d",
                          s.lines, s.arcs, s.circles, s.points + s.centrePoints, s.texts,
                          s.contours, s.skipped, s.ignored));
    if (s.ignored > 0)
        Log("Not read: " + s.IgnoredKindsText());
    return 1;
}

void CDxfReader::StartReadAhead(DxfReadAhead& ahead, std::size_t first)
{
    const std::size_t size = m_text.Size();
    if (first >= size || size - first < m_readAheadFrom || m_pList == nullptr)
        return;
    // On a single core the two would only take turns.
    if (m_readAheadFrom == kReadAheadFrom && detail_dxfReader::CoresToRunOn() < 2)
        return;
    // The import makes every entity, those read ahead too: the part it
    // reads itself is the smaller one.
    ahead.Start(m_text, first + (size - first) / 3, m_nInsertPoints == 0, m_layers.NameHasher());
}

bool CDxfReader::TakeReadAhead(DxfReadAhead& ahead, std::size_t& next)
{
    // The records come faster than the parsing of their text, and most of
    // their layers are looked up in an index larger than the caches: the
    // index's slot for a record a few ahead is brought in meanwhile.
    constexpr std::size_t kLayersAhead = 16;
    bool made = false;
    for (;;) {
        const std::size_t ready = ahead.WaitBeyond(next, m_readAheadPatience);
        if (next >= ready) {
            ahead.Stop();
            return made;
        }
        for (; next < ready; ++next) {
            const DxfReadAhead::Record& record = ahead[next];
            if (record.start < m_nPos)
                continue;  // read past by the import itself
            if (record.start > m_nPos || record.kind == DxfReadAhead::Record::kOther)
                return made;  // the import reads on itself
            if (next + kLayersAhead < ready)
                m_layers.Prefetch(ahead[next + kLayersAhead].hash);
            MakeReadAhead(ahead, next);
            m_nPos = record.end;
            ++m_readAheadCount;
            made = true;
        }
    }
}

inline void CDxfReader::ScanEntity(std::string_view name, platform::DeviceContext* dc)
{
    if (name == "POINT") {
        ReadPoint(dc);
    } else if (name == "CIRCLE" || name == "ARC") {
        m_nCircle = name == "CIRCLE" ? 1 : 0;
        ReadArc(dc);
    } else if (name == "LINE") {
        ReadLine(dc);
    } else if (name == "POLYLINE" || name == "LWPOLYLINE") {
        m_nLightweight = name == "LWPOLYLINE" ? 1 : 0;
        ReadPolyline(dc);
    } else if ((name == "TEXT" || name == "MTEXT") && !m_nIgnoreText) {
        ReadText(dc);
    } else if (name == "SPLINE") {
        ReadSpline(dc);
    } else {
        // VERTEX and SEQEND records outside a polyline belong to none.
        if (name != "SEQEND" && name != "VERTEX")
            m_summary.Ignore(Text(name));
        SkipEntity();
    }
}

int CDxfReader::ReadSpline(platform::DeviceContext*)
{
    m_summary.Ignore("SPLINE");
    SkipEntity();
    return 1;
}
