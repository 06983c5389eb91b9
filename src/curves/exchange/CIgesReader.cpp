// The IGES import's entry, its sections, units and directory.
#include "curves/exchange/CIgesReader.h"

#include "curves/exchange/CDxfImportDlg.h"
#include "curves/exchange/ExchangeNumbers.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

namespace detail_igesReader {

constexpr unsigned kFileInInches = 50156;
constexpr unsigned kFileInMillimetres = 50157;
constexpr std::size_t kSectionColumn = 72;  // column 73
constexpr std::size_t kParameterColumns = 64;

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

void CIgesReader::SetDialogRunner(std::function<int(CDxfImportDlg&)> runner)
{
    m_runDialog = std::move(runner);
}

void CIgesReader::SetOptions(int insertPoints, int convertComposites)
{
    m_nInsertPoints = insertPoints;
    m_nConvertComposites = convertComposites;
}

int CIgesReader::Import(CEntityList* list, const std::string& path, platform::DeviceContext*,
                        int documentUnits)
{
    CDxfImportDlg dialog;
    dialog.m_nMode = CDxfImportDlg::MODE_IGES;
    const int answer = m_runDialog ? m_runDialog(dialog) : dialog.DoModal();
    if (answer != platform::IDOK)
        return 1;
    SetOptions(dialog.m_nInsertPoints, dialog.m_nConvertPolylines);
    SetDrawing(list);
    return ReadFile(path, documentUnits);
}

int ImportIges(CEntityList& list, const std::string& path, platform::DeviceContext* dc,
               int documentUnits)
{
    CIgesReader reader;
    return reader.Import(&list, path, dc, documentUnits);
}

int CIgesReader::ReadFile(const std::string& path, int documentUnits)
{
    m_nUnits = UNITS_NOT_FOUND;
    m_records.clear();
    m_recordIndex.clear();
    m_layers.clear();
    m_matrices.clear();
    m_summary = CExchangeSummary();
    if (m_file.Load(path).Failed())
        return 0;
    detail_igesReader::Log(path);
    if (m_pList == nullptr || !ScanSections()) {
        detail_igesReader::Log("The file has no IGES start or global section");
        return -1;
    }
    ReadStartSection();
    ReadGlobalSection();
    if (documentUnits != 0 && documentUnits != 1)
        return -1;
    if (AskUnits(documentUnits) != platform::IDYES)
        return 1;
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

// Sorts the lines by their section letter in column 73. Lines too short to
// have one are blank there.
int CIgesReader::ScanSections()
{
    m_sLines.clear();
    m_gLines.clear();
    m_dLines.clear();
    m_pLines.clear();
    m_tLines.clear();
    for (std::size_t i = 0; i < m_file.Count(); ++i) {
        switch (detail_igesReader::SectionLetter(m_file.Line(i))) {
        case 'S': m_sLines.push_back(i); break;
        case 'G': m_gLines.push_back(i); break;
        case 'D': m_dLines.push_back(i); break;
        case 'P': m_pLines.push_back(i); break;
        case 'T': m_tLines.push_back(i); break;
        default: break;
        }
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

int CIgesReader::AskUnits(int documentUnits)
{
    unsigned question = 0;
    if (documentUnits == 0 && m_nUnits != UNITS_MM)
        question = detail_igesReader::kFileInInches;
    else if (documentUnits == 1 && m_nUnits != UNITS_INCH)
        question = detail_igesReader::kFileInMillimetres;
    if (question == 0)
        return platform::IDYES;
    return platform::DoMessageBox(platform::LoadString(question), platform::MB_YESNO);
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

void CIgesReader::ReadDirectory()
{
    m_entries.clear();
    m_entries.resize(static_cast<std::size_t>(m_nEntryCount));
    std::size_t parameterLine = 0;
    for (std::size_t k = 0; k < m_entries.size(); ++k)
        ReadDirectoryEntry(k, parameterLine, m_entries[k]);
    if (m_dLines.size() % 2 != 0) {
        Entry half;
        half.sequence = GetField(m_file.Line(m_dLines.back()), 74);
        Drop(half, "Directory entry without its second line.");
    }
}

void CIgesReader::ReadDirectoryEntry(std::size_t index, std::size_t& parameterLine,
                                     Entry& entry) const
{
    const std::string_view first = m_file.Line(m_dLines[2 * index]);
    const std::string_view second = m_file.Line(m_dLines[2 * index + 1]);
    entry.level = GetField(first, 33);
    entry.matrix = GetField(first, 49);
    entry.sequence = GetField(first, 74);
    const int count = GetField(second, 25);
    // The entry's parameter data pointer says where its lines begin, so that
    // one damaged entry does not shift the data of all entries after it;
    // without a usable pointer the lines follow those of the entry before.
    const int pointer = GetField(first, 9);
    if (pointer >= 1 && static_cast<std::size_t>(pointer) <= m_pLines.size())
        parameterLine = static_cast<std::size_t>(pointer) - 1;
    // A count that the file does not hold takes what is left.
    const std::size_t available = m_pLines.size() - std::min(parameterLine, m_pLines.size());
    std::size_t take = count > 0 ? static_cast<std::size_t>(count) : 0;
    entry.complete = count > 0 && take <= available;
    take = std::min(take, available);
    for (std::size_t i = 0; i < take; ++i)
        entry.parameters += GetParameterText(m_file.Line(m_pLines[parameterLine + i]));
    parameterLine += take;
    // The type is taken from the parameter data; an entry without any
    // keeps the type of its directory line.
    entry.type = entry.parameters.empty()
                     ? GetField(first, 1)
                     : ExchangeParseInt(std::string_view(entry.parameters).substr(0, 8));
}

void CIgesReader::Drop(const Entry& entry, const std::string& reason)
{
    const std::string text = platform::FormatC("Entry %d: ", entry.sequence) + reason;
    if (m_summary.Skip(text))
        detail_igesReader::Log(text);
}
