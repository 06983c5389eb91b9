/*
 * Stores the rows of a time study in a database and reads them back, with the sizes of their tools
 * held in a table of their own. Open or OpenForReading must succeed first; the methods after them
 * work on the same db_ and leave the reason for a failure in lastError_. ReplaceAll empties both
 * tables and fills them again inside one transaction. ReadAll fetches the rows and then
 * ReadToolSizes adds diameter and width to them by tool number and identification. The column
 * lists at the top tie writing and reading together: values are bound and fetched by position, not
 * by name.
 */
#include "documents/CTimeStudyDatabase.h"

#include "platform/services/Recordset.h"
#include "tools/database/DatabaseCreator.h"

#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace detail_timestudy_db {

// Column names as the recordset binds them; the store finds them without
// regard to case.
const char* const kColumns[] = {
    "strMachineName", "strPartNumber", "strPartName", "strWorkPieceMaterial", "strFixtureName",
    "strProgrammer", "strSetUpNumber", "strDate", "dTotalCuttingTime", "dTotalATCTime",
    "dTotalRapidTime", "dTotalMiscTime", "dTotalCycleTime", "nSerialNo", "strOperationDescription",
    "strToolIdentification", "strToolNumber", "dCuttingSpeedInMtsPerMin", "strCuttingSpeedInRPM",
    "dFeedRateInMMPerMin", "dFeedRateInMMPerRev", "dCuttingLengthInMM", "dCuttingTimeInMin",
    "dAirCutTimeRapid", "dAirCutTimeTC", "dTotalTime", "dDepthOfCut", "nNumberOfPasses",
};

// The table's text columns take no empty text: empty is stored as no value.
platform::DbValue T(const std::string& text)
{
    return text.empty() ? platform::DbValue() : platform::DbValue(text);
}

// The order here must be that of kColumns, since WriteRecord binds the values by position. A new
// column needs its name there, its value here and its index in ReadAll, at the same place in each.
std::vector<platform::DbValue> ValuesOf(const TimeStudyRecord& r)
{
    return {T(r.machineName), T(r.partNumber), T(r.partName), T(r.workPieceMaterial), T(r.fixtureName),
            T(r.programmer), T(r.setUpNumber), T(r.date), r.totalCuttingTime, r.totalATCTime, r.totalRapidTime, r.totalMiscTime,
            r.totalCycleTime, r.serialNo, T(r.operationDescription), T(r.toolIdentification), T(r.toolNumber),
            r.cuttingSpeed, T(CTimeStudyDatabase::StoredSpeedText(r.spindleSpeedText)), r.feedPerMinute,
            r.feedPerRevolution, r.cuttingLength, r.cuttingTime, r.rapidTime, r.toolChangeTime, r.totalTime,
            r.depthOfCut, r.numberOfPasses};
}

// WriteToolSizes binds its values in this order and ReadToolSizes reads them by index: 0 and 1
// form the key, 2 is the diameter and 3 the width.
const char* const kSizeColumns[] = {"strToolNumber", "strToolIdentification", "dToolDiameter", "dToolWidth"};

// The line break keeps the two parts apart: number "1" with identification "23" must not give the
// same key as "12" with "3". ReadToolSizes builds its keys from the stored columns in the same
// form, so both places have to change together.
std::string ToolKey(const TimeStudyRecord& r)
{
    return r.toolNumber + "\n" + r.toolIdentification;
}

// Takes a half-open range, last not included, as std::begin and std::end give it.
std::string ColumnList(const char* const* first, const char* const* last)
{
    std::string sql;
    for (; first != last; ++first)
        sql += (sql.empty() ? "" : ", ") + platform::Database::QuoteName(*first);
    return sql;
}

}  // namespace detail_timestudy_db

std::string CTimeStudyDatabase::PathIn(const std::string& folder)
{
    return (std::filesystem::path(folder) / kFileName).string();
}

std::string CTimeStudyDatabase::StoredSpeedText(const std::string& text)
{
    // The text is cut, not rounded: "1250.9" gives "1250". What is read back later is this
    // shortened text.
    const auto dot = text.find('.');
    if (dot == std::string::npos || dot == 0)
        return text;
    return text.substr(0, dot);
}

int CTimeStudyDatabase::Open(const std::string& folder, const std::string& password)
{
    lastError_.clear();
    const std::string path = PathIn(folder);
    std::error_code ec;
    // The file is created only when it is not found, so existing data is left alone. With the
    // error code given, exists reports a failed check as false instead of throwing, and the
    // creation is then tried.
    if (!std::filesystem::exists(path, ec) && CDatabaseCreator().CreateTimeStudyDatabase(path) != 1) {
        lastError_ = "The time study database " + path + " cannot be created.";
        return 0;
    }
    // The table is asked for only after a successful open. A file that opens but has no such table
    // counts as a failure too.
    if (db_.Open(path, password) != platform::DB_OK || !db_.HasTable(kTable)) {
        // The store may have no error text when only the table is missing, hence the text made
        // here. It is taken before Close.
        lastError_ = db_.LastError().empty() ? "No table Operation in " + path : db_.LastError();
        db_.Close();
        return 0;
    }
    // A database of an earlier version has no tool sizes yet.
    if (!db_.HasTable(kSizeTable) &&
        db_.Execute("CREATE TABLE " + platform::Database::QuoteName(kSizeTable) +
                    " (strToolNumber TEXT, strToolIdentification TEXT, dToolDiameter REAL, dToolWidth REAL)") !=
            platform::DB_OK) {
        lastError_ = db_.LastError();
        db_.Close();
        return 0;
    }
    return 1;
}

int CTimeStudyDatabase::OpenForReading(const std::string& folder, const std::string& password)
{
    lastError_.clear();
    // Nothing is created and no table is checked here. A missing file is left to the store's Open
    // to report, and a missing table Operation shows up as a failed query in ReadAll.
    if (db_.Open(PathIn(folder), password, platform::Database::ReadOnly) != platform::DB_OK) {
        lastError_ = db_.LastError();
        return 0;
    }
    return 1;
}

int CTimeStudyDatabase::WriteRecord(const TimeStudyRecord& row)
{
    std::string sql;
    std::string marks;
    // Names and question marks grow in the same loop, so there is one mark per column: 28 of each,
    // matching the 28 values of ValuesOf.
    for (const char* c : detail_timestudy_db::kColumns) {
        sql += (sql.empty() ? "" : ", ") + platform::Database::QuoteName(c);
        marks += marks.empty() ? "?" : ", ?";
    }
    return db_.Execute("INSERT INTO " + platform::Database::QuoteName(kTable) + " (" + sql + ") VALUES (" + marks +
                           ")",
                       detail_timestudy_db::ValuesOf(row));
}

int CTimeStudyDatabase::WriteToolSizes(const std::vector<TimeStudyRecord>& rows)
{
    using namespace detail_timestudy_db;
    const std::string table = platform::Database::QuoteName(kSizeTable);
    // The result of the deletion is carried into the loop, where a failure stops it before the
    // first insert. With no rows it is also the result returned.
    int result = db_.Execute("DELETE FROM " + table);
    std::set<std::string> written;
    for (const auto& row : rows) {
        if (result != platform::DB_OK)
            break;
        // Several operations can share a tool, but the table takes one row per key. insert gives
        // false for a key already seen, so the sizes of the first row with that tool are the ones
        // stored. Rows without a tool number get none.
        if (row.toolNumber.empty() || !written.insert(ToolKey(row)).second)
            continue;
        result = db_.Execute("INSERT INTO " + table + " (" + ColumnList(std::begin(kSizeColumns), std::end(kSizeColumns)) +
                                 ") VALUES (?, ?, ?, ?)",
                             {row.toolNumber, row.toolIdentification, row.toolDiameter, row.toolWidth});
    }
    return result;
}

int CTimeStudyDatabase::ReplaceAll(const std::vector<TimeStudyRecord>& rows)
{
    lastError_.clear();
    if (!db_.IsOpen()) {
        lastError_ = "The time study database is not open.";
        return 0;
    }
    // The deletion and the inserts belong to one transaction. The returns below leave without
    // Commit, and the old rows survive a failure only because the transaction object then goes out
    // of scope uncommitted.
    platform::DbTransaction transaction(db_);
    if (!transaction.Begun() ||
        db_.Execute("DELETE FROM " + platform::Database::QuoteName(kTable)) != platform::DB_OK) {
        lastError_ = db_.LastError();
        return 0;
    }
    for (const auto& row : rows) {
        if (WriteRecord(row) != platform::DB_OK) {
            lastError_ = db_.LastError();
            return 0;
        }
    }
    // The sizes are written before the commit, so rows and sizes change together or not at all.
    if (WriteToolSizes(rows) != platform::DB_OK) {
        lastError_ = db_.LastError();
        return 0;
    }
    if (transaction.Commit() != platform::DB_OK) {
        lastError_ = db_.LastError();
        return 0;
    }
    return 1;
}

int CTimeStudyDatabase::ReadAll(std::vector<TimeStudyRecord>& rows)
{
    rows.clear();
    std::string sql;
    for (const char* c : detail_timestudy_db::kColumns)
        sql += (sql.empty() ? "" : ", ") + platform::Database::QuoteName(c);
    // Without ORDER BY rowid the order of the result would not be fixed, and the rows could come
    // back in another order than they were written.
    std::vector<std::vector<platform::DbValue>> values;
    if (db_.Query("SELECT " + sql + " FROM " + platform::Database::QuoteName(kTable) + " ORDER BY rowid", {},
                  values) != platform::DB_OK) {
        lastError_ = db_.LastError();
        return 0;
    }
    // The indexes 0 to 27 are places in kColumns, because the SELECT above was built from that
    // list.
    for (const auto& v : values) {
        TimeStudyRecord r;
        r.machineName = v[0].AsText();
        r.partNumber = v[1].AsText();
        r.partName = v[2].AsText();
        r.workPieceMaterial = v[3].AsText();
        r.fixtureName = v[4].AsText();
        r.programmer = v[5].AsText();
        r.setUpNumber = v[6].AsText();
        r.date = v[7].AsText();
        r.totalCuttingTime = v[8].AsDouble();
        r.totalATCTime = v[9].AsDouble();
        r.totalRapidTime = v[10].AsDouble();
        r.totalMiscTime = v[11].AsDouble();
        r.totalCycleTime = v[12].AsDouble();
        r.serialNo = static_cast<long>(v[13].AsInt());
        r.operationDescription = v[14].AsText();
        r.toolIdentification = v[15].AsText();
        r.toolNumber = v[16].AsText();
        r.cuttingSpeed = v[17].AsDouble();
        r.spindleSpeedText = v[18].AsText();
        r.feedPerMinute = v[19].AsDouble();
        r.feedPerRevolution = v[20].AsDouble();
        r.cuttingLength = v[21].AsDouble();
        r.cuttingTime = v[22].AsDouble();
        r.rapidTime = v[23].AsDouble();
        r.toolChangeTime = v[24].AsDouble();
        r.totalTime = v[25].AsDouble();
        r.depthOfCut = v[26].AsDouble();
        r.numberOfPasses = static_cast<long>(v[27].AsInt());
        rows.push_back(std::move(r));
    }
    // If reading the sizes fails the result is 0 although rows is already filled, so callers must
    // go by the result and not by whether rows is empty.
    return ReadToolSizes(rows);
}

int CTimeStudyDatabase::ReadToolSizes(std::vector<TimeStudyRecord>& rows)
{
    using namespace detail_timestudy_db;
    // A database written before the tool sizes were kept lists none.
    if (!db_.HasTable(kSizeTable))
        return 1;
    std::vector<std::vector<platform::DbValue>> values;
    if (db_.Query("SELECT " + ColumnList(std::begin(kSizeColumns), std::end(kSizeColumns)) + " FROM " +
                      platform::Database::QuoteName(kSizeTable),
                  {}, values) != platform::DB_OK) {
        lastError_ = db_.LastError();
        return 0;
    }
    // emplace keeps the first entry of a key, so a repeated key in the table does not replace
    // sizes already taken.
    std::map<std::string, std::pair<double, double>> sizes;
    for (const auto& v : values)
        sizes.emplace(v[0].AsText() + "\n" + v[1].AsText(), std::make_pair(v[2].AsDouble(), v[3].AsDouble()));
    // Rows whose tool has no entry, such as those without a tool number, keep the sizes a new
    // TimeStudyRecord starts with.
    for (auto& row : rows) {
        const auto found = sizes.find(ToolKey(row));
        if (found != sizes.end())
            std::tie(row.toolDiameter, row.toolWidth) = found->second;
    }
    return 1;
}
