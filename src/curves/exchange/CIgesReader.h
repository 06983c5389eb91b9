#pragma once
// The IGES import: lines (110), arcs and circles (100), points (116),
// composite curves (102) and transformation matrices (124) of an IGES file in
// the fixed 80-column form, read into a drawing. Each entry's parameter
// lines are found through its parameter data pointer. Every entry is placed by
// its own transformation matrix, whatever its type; a composite curve's matrix
// places its contour members too. Composite curves are read after all other
// entries, wherever they stand in the file. Entries with missing or
// unusable data are dropped, logged (source "Iges") and counted in the
// summary; a file without the IGES layout is refused. A file of 80-column
// records written without line ends is cut into its records.
//
// The reader never asks: the units question goes to the question handler
// that the command supplies, and the options come from the command's dialog.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "curves/exchange/CExchangeLines.h"
#include "curves/exchange/CExchangeSummary.h"
#include "curves/exchange/CIgesEntityRecord.h"
#include "opengl/GlRecords.h"

class CEntityList;

namespace platform {
class DeviceContext;
}

class CIgesReader {
public:
    enum : int { UNITS_MM = 0, UNITS_INCH = 1, UNITS_NOT_FOUND = 99 };
    enum : int { CMD_IMPORT = 20041 };

    // A transformation: x' = R x + T.
    struct Matrix {
        double r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        double t[3] = {0, 0, 0};
    };

    CIgesReader();
    ~CIgesReader();
    CIgesReader(const CIgesReader&) = delete;
    CIgesReader& operator=(const CIgesReader&) = delete;

    // Asked with the string id of the Yes/No units question; true goes on,
    // false ends the import with nothing read.
    using QuestionHandler = std::function<bool(unsigned stringId)>;

    // Reads the file with the options set before. 1: read or declined; 0:
    // the file cannot be opened; -1: the document units are neither 0 nor
    // 1, or the file is no IGES file, or larger than any drawing (the size
    // then shown).
    int Import(CEntityList* list, const std::string& path, platform::DeviceContext* dc,
               int documentUnits);
    // Without a handler the question is answered Yes.
    void SetQuestionHandler(QuestionHandler handler) { m_ask = std::move(handler); }

    // The steps after the dialog.
    void SetOptions(int insertPoints, int convertComposites);
    void SetDrawing(CEntityList* list) { m_pList = list; }
    int ReadFile(const std::string& path, int documentUnits);

    const CExchangeSummary& GetSummary() const { return m_summary; }
    int GetUnits() const { return m_nUnits; }
    int GetEntryCount() const { return m_nEntryCount; }
    const std::vector<CIgesEntityRecord>& GetRecords() const { return m_records; }

    // The integer of the eight characters from a column (1-based); columns
    // beyond the line's end count as blanks.
    static int GetField(std::string_view line, int column);
    // Columns 1 to 64 of a parameter line.
    static std::string_view GetParameterText(std::string_view line);
    // A number text of the file, with the D exponent form; 0 when it holds no number.
    static double ParseReal(std::string_view text);
    int FindEntityId(int sequence) const;
    static rxyzcoord_record TransformPoint(const Matrix& m, const rxyzcoord_record& p);

private:
    struct Entry {
        int level = 0;
        int matrix = 0;
        int sequence = 0;
        int type = 0;
        bool inside = true;    // its parameter pointer names a line of the section
        bool complete = true;  // all its parameter data were there
        std::size_t begin = 0;  // its parameter text in the joined section
        std::size_t end = 0;
    };

    // Cuts the file into 80-column records when it was written without
    // line ends.
    void CutRecords();
    // False when column 73 does not hold the section letters in order.
    int ScanSections();
    void JoinParameters();
    std::string_view Parameters(const Entry& entry) const;
    void ReadStartSection() {}
    void ReadGlobalSection();
    void CheckUnits(std::string_view line);
    void ReadDirectory();
    void ReadDirectoryEntry(std::size_t index, Entry& entry) const;
    void CollectMatrices();
    void ReadEntity(const Entry& entry);
    void EndImport() {}

    bool ReadArc(const Entry& entry, const std::vector<std::string_view>& fields);
    bool ReadLine(const Entry& entry, const std::vector<std::string_view>& fields);
    bool ReadPoint(const Entry& entry, const std::vector<std::string_view>& fields);
    bool ReadCompositeCurve(const Entry& entry, const std::vector<std::string_view>& fields);
    bool ReadTransformation(const std::vector<std::string_view>& fields, Matrix& m) const;
    bool AskUnits(int documentUnits) const;
    // True when every member has been created.
    bool CheckMembers(const std::vector<int>& members) const;

    bool EntryMatrix(const Entry& entry, Matrix& m);
    bool ResolveMatrix(int sequence, Matrix& m, int depth) const;
    int LayerFor(int level);
    void Record(int sequence, int entityId);
    void Drop(const Entry& entry, const std::string& reason);

    CExchangeLines m_file;
    // Columns 1 to 64 of every parameter line, joined; line i starts at
    // m_parameterStart[i], and the positions of the ";" delimiters in order.
    std::string m_parameters;
    std::vector<std::size_t> m_parameterStart;
    std::vector<std::size_t> m_delimiters;
    std::vector<std::size_t> m_sLines, m_gLines, m_dLines, m_pLines, m_tLines;
    std::vector<Entry> m_entries;
    struct StoredMatrix {
        Matrix matrix;
        int parent = 0;  // the matrix's own transformation entry, 0 none
        bool valid = false;
    };
    std::unordered_map<int, StoredMatrix> m_matrices;
    std::unordered_map<int, int> m_layers;  // level -> layer id

    int m_nInsertPoints = 1;
    int m_nConvertComposites = 1;
    int m_nEntryCount = 0;
    int m_nUnits = UNITS_NOT_FOUND;
    CEntityList* m_pList = nullptr;
    std::vector<CIgesEntityRecord> m_records;
    std::unordered_map<int, int> m_recordIndex;  // sequence -> entity id
    CExchangeSummary m_summary;
    QuestionHandler m_ask;
};
