/*
 * Opens the thread standards database and reads and edits its two tables, thread types in
 * StdMachTbl and their rows in ThreadTbl, linked by nMachTypeId. The table classes work through a
 * database pointer they do not own, such as the one CStdMachineDatabase::Open returns, so the
 * connection must outlive them. On a null or closed connection their calls return 0 or an empty
 * list. Changes and deletions look the record up first. ThreadRowInDocumentUnits converts a row in
 * memory and leaves the stored one alone.
 */
#include "tools/database/ThreadStandards.h"

#include <filesystem>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/database/ToolDbText.h"

namespace detail_ThreadStandards {

void RecordNotFound()
{
    platform::DoMessageBox(platform::LoadString(50191), platform::MB_OK | platform::MB_ICONERROR);
}

// Takes the values by position, so the order here must match kRowColumns: a column inserted there
// shifts every index after it.
ThreadRow RowFrom(const std::vector<platform::DbValue>& v)
{
    ThreadRow row;
    row.id = static_cast<long>(v[0].AsInt());
    row.typeId = static_cast<long>(v[1].AsInt());
    row.depth = v[2].AsDouble();
    row.pitch = v[3].AsDouble();
    row.threadsPerInch = v[4].AsDouble();
    row.cuts = static_cast<int>(v[5].AsInt());
    return row;
}

constexpr const char* kRowColumns =
    "SELECT nThreadId, nMachTypeId, dThreadDepth, dThreadPitch, dThreadsPerInches, nNoOfCutPass "
    "FROM ThreadTbl";

}  // namespace detail_ThreadStandards

std::string CStdMachineDatabase::GetMachStdPath()
{
    return CDatabaseCreator::MachineStandardsDatabasePath();
}

platform::Database* CStdMachineDatabase::Open(const platform::Decision& create)
{
    const std::string path = GetMachStdPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        const platform::Question question{40698, tooldb::FormatWithPath(platform::LoadString(40698), path)};
        if (!platform::Decide(create, question, false))
            return nullptr;
        CDatabaseCreator creator;
        if (creator.CreateMachineStandardsDatabase(path) != 1)
            return nullptr;
    }
    if (db_.Open(path, tooldb::ToolDbLocation::Password(), platform::Database::Shared) !=
        platform::DB_OK) {
        platform::DoMessageBox(platform::LoadString(40750), platform::MB_OK | platform::MB_ICONERROR);
        return nullptr;
    }
    return &db_;
}

int CStdMachTable::IsTypeNameUnique(const std::string& name)
{
    if (!IsOpen())
        return 0;
    std::vector<std::vector<platform::DbValue>> rows;
    // A failed query also gives 0, so a name counts as free only after it was compared with every
    // stored one.
    if (db_->Query("SELECT strMachTypeName FROM StdMachTbl", {}, rows) != platform::DB_OK)
        return 0;
    for (const auto& row : rows)
        if (platform::Database::EqualNoCase(row[0].AsText(), name))
            return 0;
    return 1;
}

int CStdMachTable::AddStandard(const std::string& name, bool external, bool inch, long& id)
{
    if (!IsOpen())
        return 0;
    // The external flag goes into bIsInternal as it stands, not inverted. ListStandards and
    // ModifyStandard use the same sense, so the three must change together.
    if (db_->Execute("INSERT INTO StdMachTbl (strMachTypeName, bIsInternal, bIsUnitsInInch) "
                     "VALUES (?, ?, ?)",
                     {name, external, inch}) != platform::DB_OK)
        return 0;
    std::vector<std::vector<platform::DbValue>> rows;
    // The new id is read back as the highest one in the table. This relies on rising ids and on no
    // other insert coming between the two statements.
    if (db_->Query("SELECT MAX(nMachTypeId) FROM StdMachTbl", {}, rows) != platform::DB_OK ||
        rows.empty())
        return 0;
    id = static_cast<long>(rows[0][0].AsInt());
    return 1;
}

std::vector<ThreadType> CStdMachTable::ListStandards(int filterByLocation, bool external)
{
    std::vector<ThreadType> out;
    if (!IsOpen())
        return out;
    std::vector<std::vector<platform::DbValue>> rows;
    if (db_->Query("SELECT nMachTypeId, strMachTypeName, bIsInternal, bIsUnitsInInch "
                   "FROM StdMachTbl ORDER BY nMachTypeId",
                   {}, rows) != platform::DB_OK)
        return out;
    for (const auto& r : rows) {
        ThreadType t{static_cast<long>(r[0].AsInt()), r[1].AsText(), r[2].AsBool(), r[3].AsBool()};
        // With filterByLocation 0 the external argument is ignored and every type is listed; any
        // other value keeps only the types whose flag equals it.
        if (filterByLocation != 0 && t.external != external)
            continue;
        out.push_back(t);
    }
    return out;
}

// Searches the full list, so a closed database or a failed query looks the same as an unknown id:
// 0, with type left untouched.
int CStdMachTable::GetStandard(long id, ThreadType& type)
{
    for (const ThreadType& t : ListStandards())
        if (t.id == id) {
            type = t;
            return 1;
        }
    return 0;
}

int CStdMachTable::ModifyStandard(long id, const std::string& name, bool external, bool inch)
{
    ThreadType existing;
    // Checked before the lookup, because GetStandard also returns 0 on a closed database and
    // message 50191 would then appear.
    if (!IsOpen())
        return 0;
    if (GetStandard(id, existing) == 0) {
        detail_ThreadStandards::RecordNotFound();
        return 0;
    }
    return db_->Execute("UPDATE StdMachTbl SET strMachTypeName = ?, bIsInternal = ?, "
                        "bIsUnitsInInch = ? WHERE nMachTypeId = ?",
                        {name, external, inch, id}) == platform::DB_OK
               ? 1
               : 0;
}

int CStdMachTable::DeleteStandard(long id)
{
    ThreadType existing;
    if (!IsOpen())
        return 0;
    if (GetStandard(id, existing) == 0) {
        detail_ThreadStandards::RecordNotFound();
        return 0;
    }
    // The type and its rows go together or not at all.
    platform::DbTransaction transaction(*db_);
    if (!transaction.Begun())
        return 0;
    // Rows are deleted before their type, so at no step does a row point to a type that is gone.
    if (db_->Execute("DELETE FROM ThreadTbl WHERE nMachTypeId = ?", {id}) != platform::DB_OK ||
        db_->Execute("DELETE FROM StdMachTbl WHERE nMachTypeId = ?", {id}) != platform::DB_OK)
        return 0;
    return transaction.Commit() == platform::DB_OK ? 1 : 0;
}

int CThreadMachTable::AddThread(const ThreadRow& row, long& id)
{
    if (!IsOpen())
        return 0;
    if (db_->Execute("INSERT INTO ThreadTbl (nMachTypeId, dThreadDepth, dThreadPitch, "
                     "dThreadsPerInches, nNoOfCutPass) VALUES (?, ?, ?, ?, ?)",
                     {row.typeId, row.depth, row.pitch, row.threadsPerInch, row.cuts}) !=
        platform::DB_OK)
        return 0;
    std::vector<std::vector<platform::DbValue>> rows;
    // As in AddStandard, the highest id is taken for the new row's; row.id plays no part in the
    // insert.
    if (db_->Query("SELECT MAX(nThreadId) FROM ThreadTbl", {}, rows) != platform::DB_OK ||
        rows.empty())
        return 0;
    id = static_cast<long>(rows[0][0].AsInt());
    return 1;
}

std::vector<ThreadRow> CThreadMachTable::ListThreads(long typeId, bool sorted)
{
    std::vector<ThreadRow> out;
    if (!IsOpen())
        return out;
    std::string sql = detail_ThreadStandards::kRowColumns;
    std::vector<platform::DbValue> params;
    if (typeId != 0) {
        sql += " WHERE nMachTypeId = ?";
        params.push_back(typeId);
    }
    // Rows of equal pitch are ordered by nThreadId, so their order stays the same from one listing
    // to the next.
    sql += sorted ? " ORDER BY dThreadPitch ASC, nThreadId" : " ORDER BY nThreadId";
    std::vector<std::vector<platform::DbValue>> rows;
    if (db_->Query(sql, params, rows) != platform::DB_OK)
        return out;
    for (const auto& r : rows)
        out.push_back(detail_ThreadStandards::RowFrom(r));
    return out;
}

int CThreadMachTable::GetThread(long id, ThreadRow& row)
{
    if (!IsOpen())
        return 0;
    std::vector<std::vector<platform::DbValue>> rows;
    // A failed query and an unknown id both end in message 50191, while a closed database has
    // already returned 0 without one. ModifyThread and DeleteThread rely on this and show no
    // message of their own.
    if (db_->Query(std::string(detail_ThreadStandards::kRowColumns) + " WHERE nThreadId = ?", {id},
                   rows) != platform::DB_OK ||
        rows.empty()) {
        detail_ThreadStandards::RecordNotFound();
        return 0;
    }
    row = detail_ThreadStandards::RowFrom(rows[0]);
    return 1;
}

int CThreadMachTable::ModifyThread(long id, const ThreadRow& row)
{
    ThreadRow existing;
    if (GetThread(id, existing) == 0)
        return 0;
    // The values follow the placeholders, where cuts come before threads per inch, unlike in
    // AddThread. The row keeps its type, and the id argument, not row.id, selects it.
    return db_->Execute("UPDATE ThreadTbl SET dThreadDepth = ?, dThreadPitch = ?, "
                        "nNoOfCutPass = ?, dThreadsPerInches = ? WHERE nThreadId = ?",
                        {row.depth, row.pitch, row.cuts, row.threadsPerInch, id}) ==
                   platform::DB_OK
               ? 1
               : 0;
}

int CThreadMachTable::DeleteThread(long id)
{
    ThreadRow existing;
    if (GetThread(id, existing) == 0)
        return 0;
    return db_->Execute("DELETE FROM ThreadTbl WHERE nThreadId = ?", {id}) == platform::DB_OK ? 1
                                                                                               : 0;
}

ThreadRow ThreadRowInDocumentUnits(const ThreadRow& row, bool typeInch, bool documentInch)
{
    ThreadRow out = row;
    // Done before the scaling so that a derived pitch is converted too: 20 threads per inch
    // without a pitch give 1 / 20 = 0.05 inch, then 0.05 * 25.4 = 1.27 mm in a metric document. A
    // pitch above zero is kept, and the last test prevents a division by zero.
    if (typeInch && out.pitch <= 0.0 && out.threadsPerInch > 0.0)
        out.pitch = 1.0 / out.threadsPerInch;
    if (typeInch && !documentInch) {
        out.pitch *= 25.4;
        out.depth *= 25.4;
    } else if (!typeInch && documentInch) {
        // For example, 2.54 mm becomes 0.1 inch. threadsPerInch is copied unchanged in both
        // directions.
        out.pitch /= 25.4;
        out.depth /= 25.4;
    }
    return out;
}
