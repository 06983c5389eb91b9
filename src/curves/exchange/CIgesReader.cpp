// The IGES import's entry, its sections, units and directory.
#include "curves/exchange/CIgesReader.h"

#include "curves/exchange/ExchangeNumbers.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/FileException.h"
#include "platform/base/Numbers.h"

#include <algorithm>

namespace detail_igesReader {

constexpr unsigned kFileInInches = 50156;
constexpr unsigned kFileInMillimetres = 50157;
constexpr std::size_t kSectionColumn = 72;  // column 73
constexpr std::size_t kParameterColumns = 64;
constexpr std::size_t kRecordWidth = 80;

// The order of the sections; -1 for a letter that names none.
int SectionRank(char letter)
{
    switch (letter) {
    case 'S': return 0;
    case 'G': return 1;
    case 'D': return 2;
    case 'P': return 3;
    case 'T': return 4;
    default: return -1;
    }
}

bool IsBlankLine(std::string_view line)
{
    return line.find_first_not_of(" \t\x1a") == std::string_view::npos;
}

char SectionLetter(std::string_view line)
{
    return line.size() > kSectionColumn ? line[kSectionColumn] : ' ';
}

void Log(const std::string& message)
{
    platform::WriteErrorLog("Iges", __LINE__, message);
}

}  // namespace detail_igesReader

CIgesReader::CIgesReader() = default;
CIgesReader::~CIgesReader() = default;

void CIgesReader::SetOptions(int insertPoints, int convertComposites)
{
    m_nInsertPoints = insertPoints;
    m_nConvertComposites = convertComposites;
}

int CIgesReader::Import(CEntityList* list, const std::string& path, platform::DeviceContext*,
                        int documentUnits)
{
    SetDrawing(list);
    return ReadFile(path, documentUnits);
}

int CIgesReader::ReadFile(const std::string& path, int documentUnits)
{
    m_nUnits = UNITS_NOT_FOUND;
    m_records.clear();
    m_recordIndex.clear();
    m_layers.clear();
    m_matrices.clear();
    m_summary = CExchangeSummary();
    const platform::FileException failure = m_file.Load(path);
    if (failure.cause == platform::FileException::tooLarge) {
        // There, but larger than any drawing: said as it is, not as missing.
        platform::ShowFileException(failure);
        detail_igesReader::Log("File too large");
        return -1;
    }
    if (failure.Failed())
        return 0;
    detail_igesReader::Log(path);
    CutRecords();
    if (m_pList == nullptr || !ScanSections()) {
        detail_igesReader::Log("Not an IGES file: column 73 does not hold the sections S, G, D, P, T");
        return -1;
    }
    ReadStartSection();
    ReadGlobalSection();
    if (documentUnits != 0 && documentUnits != 1)
        return -1;
    if (!AskUnits(documentUnits))
        return 1;
    JoinParameters();
    ReadDirectory();
    CollectMatrices();
    // Composite curves are read after everything else: writers put them
    // before their members as often as after.
    for (const Entry& entry : m_entries) {
        if (entry.type != 102)
            ReadEntity(entry);
    }
    for (const Entry& entry : m_entries) {
        if (entry.type == 102)
            ReadEntity(entry);
    }
    EndImport();
    const CExchangeSummary& s = m_summary;
    detail_igesReader::Log(platform::FormatC(
        "Created %d lines, %d arcs, %d circles, %d points, %d contours; skipped %d, not read %d",
        s.lines, s.arcs, s.circles, s.points + s.centrePoints, s.contours, s.skipped, s.ignored));
    if (s.ignored > 0)
        detail_igesReader::Log("Not read: " + s.IgnoredKindsText());
    // The records stay with the reader until its next import or its end.
    return 1;
}

void CIgesReader::CutRecords()
{
    // One line holding several records has the section letter of its
    // second record in column 73 of that record as well.
    using detail_igesReader::kRecordWidth;
    for (std::size_t i = 0; i < m_file.Count(); ++i) {
        const std::string_view line = m_file.Line(i);
        if (line.size() >= 2 * kRecordWidth &&
            detail_igesReader::SectionRank(line[kRecordWidth + detail_igesReader::kSectionColumn]) >= 0) {
            m_file.CutLongLines(kRecordWidth);
            return;
        }
    }
}

// Sorts the lines by their section letter in column 73. Every line that is
// not blank must carry one, and the sections must follow in the order S, G,
// D, P, T.
int CIgesReader::ScanSections()
{
    m_sLines.clear();
    m_gLines.clear();
    m_dLines.clear();
    m_pLines.clear();
    m_tLines.clear();
    std::vector<std::size_t>* sections[] = {&m_sLines, &m_gLines, &m_dLines, &m_pLines, &m_tLines};
    int last = 0;
    for (std::size_t i = 0; i < m_file.Count(); ++i) {
        const std::string_view line = m_file.Line(i);
        const int rank = detail_igesReader::SectionRank(detail_igesReader::SectionLetter(line));
        if (rank < 0) {
            if (detail_igesReader::IsBlankLine(line))
                continue;
            return 0;
        }
        if (rank < last)
            return 0;
        last = rank;
        sections[rank]->push_back(i);
    }
    m_nEntryCount = static_cast<int>(m_dLines.size() / 2);
    return m_sLines.empty() && m_gLines.empty() ? 0 : 1;
}

// The section's lines are joined (columns 1 to 72), so that a unit name
// split over two lines is still found.
void CIgesReader::ReadGlobalSection()
{
    std::string global;
    for (const std::size_t index : m_gLines)
        global += m_file.Line(index).substr(0, detail_igesReader::kSectionColumn);
    CheckUnits(global);
}

void CIgesReader::CheckUnits(std::string_view line)
{
    if (line.find("4HINCH") != std::string_view::npos)
        m_nUnits = UNITS_INCH;
    if (line.find("2HMM") != std::string_view::npos)
        m_nUnits = UNITS_MM;
}

bool CIgesReader::AskUnits(int documentUnits) const
{
    unsigned question = 0;
    if (documentUnits == 0 && m_nUnits != UNITS_MM)
        question = detail_igesReader::kFileInInches;
    else if (documentUnits == 1 && m_nUnits != UNITS_INCH)
        question = detail_igesReader::kFileInMillimetres;
    if (question == 0 || !m_ask)
        return true;
    return m_ask(question);
}

int CIgesReader::GetField(std::string_view line, int column)
{
    const std::size_t start = column > 0 ? static_cast<std::size_t>(column - 1) : 0;
    if (start >= line.size())
        return 0;
    return ExchangeParseInt(line.substr(start, 8));
}

std::string_view CIgesReader::GetParameterText(std::string_view line)
{
    return line.substr(0, std::min(line.size(), detail_igesReader::kParameterColumns));
}

void CIgesReader::JoinParameters()
{
    m_parameters.clear();
    m_parameterStart.clear();
    m_delimiters.clear();
    m_parameterStart.reserve(m_pLines.size() + 1);
    m_parameters.reserve(m_pLines.size() * detail_igesReader::kParameterColumns);
    for (const std::size_t index : m_pLines) {
        m_parameterStart.push_back(m_parameters.size());
        m_parameters += GetParameterText(m_file.Line(index));
    }
    m_parameterStart.push_back(m_parameters.size());
    for (std::size_t at = m_parameters.find(';'); at != std::string::npos;
         at = m_parameters.find(';', at + 1))
        m_delimiters.push_back(at);
}

std::string_view CIgesReader::Parameters(const Entry& entry) const
{
    return std::string_view(m_parameters).substr(entry.begin, entry.end - entry.begin);
}

void CIgesReader::ReadDirectory()
{
    m_entries.clear();
    m_entries.resize(static_cast<std::size_t>(m_nEntryCount));
    for (std::size_t k = 0; k < m_entries.size(); ++k)
        ReadDirectoryEntry(k, m_entries[k]);
    if (m_dLines.size() % 2 != 0) {
        Entry half;
        half.sequence = GetField(m_file.Line(m_dLines.back()), 74);
        Drop(half, "Directory entry without its second line.");
    }
}

void CIgesReader::ReadDirectoryEntry(std::size_t index, Entry& entry) const
{
    const std::string_view first = m_file.Line(m_dLines[2 * index]);
    const std::string_view second = m_file.Line(m_dLines[2 * index + 1]);
    entry.level = GetField(first, 33);
    entry.matrix = GetField(first, 49);
    entry.sequence = GetField(first, 74);
    entry.type = GetField(first, 1);
    const int count = GetField(second, 25);
    const int pointer = GetField(first, 9);
    const std::size_t lines = m_pLines.size();
    // The parameter data pointer says where the entry's lines begin, so one
    // damaged entry does not shift the data of all entries after it.
    entry.inside = pointer >= 1 && static_cast<std::size_t>(pointer) <= lines;
    if (!entry.inside || count <= 0) {
        entry.complete = false;
        return;
    }
    const std::size_t start = static_cast<std::size_t>(pointer) - 1;
    entry.begin = m_parameterStart[start];
    if (static_cast<std::size_t>(count) <= lines - start) {
        entry.end = m_parameterStart[start + static_cast<std::size_t>(count)];
        entry.complete = true;
    } else {
        // A count running past the section: the data run to their record
        // delimiter, when the section holds it.
        const auto delimiter = std::lower_bound(m_delimiters.begin(), m_delimiters.end(), entry.begin);
        entry.complete = delimiter != m_delimiters.end();
        entry.end = entry.complete ? *delimiter + 1 : m_parameters.size();
    }
    // The type is taken from the parameter data.
    const std::string_view text = Parameters(entry);
    if (!text.empty())
        entry.type = ExchangeParseInt(text.substr(0, 8));
}

void CIgesReader::Drop(const Entry& entry, const std::string& reason)
{
    const std::string text = platform::FormatC("Entry %d: ", entry.sequence) + reason;
    if (m_summary.Skip(text))
        detail_igesReader::Log(text);
}
