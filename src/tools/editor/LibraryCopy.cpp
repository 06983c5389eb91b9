/*
 * Copies the tool types, tool materials, tools and cutting parameters of one library into another
 * inside a single database transaction. Types go first, then materials, then the listed tables,
 * with later stages translating old ids through maps that earlier ones filled. A failed read or
 * add throws a Stop, which CopyLibrary catches and turns into a message without committing.
 * LibraryCopyJob runs the same copy on its own thread and connection, guarded by one program-wide
 * flag that admits a single piece of exclusive work at a time.
 */
#include "tools/editor/LibraryCopy.h"

#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "tools/database/CopyIdMaps.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace detail_LibraryCopy {

using Row = std::vector<std::pair<std::string, platform::DbValue>>;

// `label` names the table in the progress display and in fault texts; rowLabel, when not 0,
// replaces it in the finished list row. `tool` marks tables whose rows get a new nToolId; rows of
// the others need a mapped material as well as a mapped type.
struct Step {
    const char* table;
    unsigned label;
    unsigned rowLabel;  // 0: the label itself
    bool tool;
    unsigned failure;
};

// No step adds to the id maps, so none looks up another's new keys; they need just the type and
// material maps. The reamer table alone has its own list label, 25183 in place of 25033.
const Step kToolSteps[] = {
    {"ExtZezaTbl", 25050, 0, true, 40392},          {"IntZezaTbl", 25051, 0, true, 40393},
    {"BackBoringTbl", 25052, 0, true, 40394},       {"FaceGrooveTbl", 25053, 0, true, 40395},
    {"ExtGrooveTbl", 25054, 0, true, 40396},        {"IntGrooveTbl", 25055, 0, true, 40397},
    {"ExtThreadTbl", 25056, 0, true, 40398},        {"IntThreadTbl", 25057, 0, true, 40399},
    {"DrillTbl", 25032, 0, true, 40369},            {"CentreDrillTbl", 25031, 0, true, 40370},
    {"ReamerTbl", 25033, 25183, true, 40371},       {"TapTbl", 25034, 0, true, 40372},
    {"HoleMillTbl", 25035, 0, true, 40375},         {"TrepanningCutterTbl", 25036, 0, true, 40377},
    {"FormToolTbl", 25058, 0, true, 40400},         {"ZezaCutParamTbl", 25485, 0, false, 40401},
    {"DrillCutParaTbl", 25481, 0, false, 40379},
};

constexpr unsigned kToolPrefix = 25727;
constexpr unsigned kStopped = 40903;
constexpr unsigned kPassedOver = 40904;

std::atomic<bool> g_busy{false};

// The copy's own fault: the text the user reads and the table it names.
struct Stop {
    std::string text;
};

// Loads the library's rows into memory before the copy adds to the table, so new rows are not met
// while reading. An empty library still gives 1; 0 means the table could not be opened.
int ReadRows(platform::Database& db, const std::string& table, long library, std::vector<Row>& rows)
{
    platform::Recordset rs(db);
    if (rs.Open(table, std::string(), {{"nManufacturerId", static_cast<long long>(library)}}) != platform::DB_OK)
        return 0;
    for (int s = rs.MoveFirst(); s == platform::DB_OK && !rs.IsEOF(); s = rs.MoveNext()) {
        Row row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row.emplace_back(rs.FieldName(i), rs.GetField(i));
        rows.push_back(std::move(row));
    }
    return 1;
}

// Names match without regard to case, and a column the row lacks gives a default value instead of
// a fault.
platform::DbValue Get(const Row& row, const char* column)
{
    for (const auto& [name, value] : row)
        if (platform::Database::EqualNoCase(name, column))
            return value;
    return platform::DbValue();
}

// Adds one row; the new key comes back in newId when keyColumn is given.
int AddRow(platform::Recordset& target, const Row& row, const std::map<std::string, platform::DbValue>& replace,
           const char* keyColumn, long& newId)
{
    if (target.AddNew() != platform::DB_OK)
        return 0;
    for (const auto& [name, value] : row) {
        // The source's key is left out so that the new row gets one of its own, read back after
        // Update.
        if (keyColumn != nullptr && platform::Database::EqualNoCase(name, keyColumn))
            continue;
        // This lookup is exact in case, unlike the key test above, so the names in `replace` must
        // be spelled as the table spells them. Columns without an entry there carry over
        // unchanged.
        const auto it = replace.find(name);
        if (target.SetField(name, it == replace.end() ? value : it->second) != platform::DB_OK) {
            // Drops the half-filled row so the recordset is not left in the middle of an add.
            target.CancelUpdate();
            return 0;
        }
    }
    if (target.Update() != platform::DB_OK)
        return 0;
    if (keyColumn != nullptr) {
        // Moves to the row just stored, so that the key read is that row's.
        if (target.MoveLastModified() != platform::DB_OK)
            return 0;
        newId = static_cast<long>(target.GetLong(keyColumn));
    }
    return 1;
}

class Copier {
public:
    Copier(platform::Database& db, long target, long source, tooleditor::LibraryCopyProgress* progress)
        : db_(db), target_(target), source_(source), progress_(progress)
    {
    }

    // The order of the stages is fixed: materials look up the type map, and the tables look up
    // both. The passed-over messages are handed over at the very end, so a copy ended by a Stop
    // reports its fault alone.
    void Run(tooleditor::LibraryCopyResult& result)
    {
        // The program's id maps hold this copy's pairs only, and none after it.
        struct Maps {
            Maps() { tooldb::FreeCopyIdMaps(); }
            ~Maps() { tooldb::FreeCopyIdMaps(); }
            Maps(const Maps&) = delete;
            Maps& operator=(const Maps&) = delete;
        } maps;
        CopyToolTypes();
        CopyToolMaterials();
        for (const Step& step : kToolSteps)
            CopyTable(step);
        result.messages = passedOver_;
    }

private:
    void Table(unsigned label)
    {
        // Progress is optional, so this and the next two helpers do nothing without it. In a job
        // they call it on the copy's thread, not on the one that started it.
        if (progress_)
            progress_->SetTable(platform::LoadString(label));
    }
    void Count(long n)
    {
        if (progress_)
            progress_->SetCount(n);
    }
    void AddListRow(const std::string& label, long processed, long added)
    {
        if (progress_)
            progress_->AddRow(label, processed, added);
    }
    // Throwing lets a fault deep in a loop unwind through Run, which frees the id maps on the way,
    // to CopyLibrary. The text has two lines: the step's failure message, then the stopped message
    // with the table's label.
    [[noreturn]] void Fail(unsigned label, unsigned failure)
    {
        throw Stop{platform::LoadString(failure) + "\n" +
                   platform::FormatC(platform::LoadString(kStopped).c_str(), platform::LoadString(label).c_str())};
    }
    void Read(const char* table, long library, std::vector<detail_LibraryCopy::Row>& rows, unsigned label,
              unsigned failure)
    {
        if (!ReadRows(db_, table, library, rows))
            Fail(label, failure);
    }
    void PassedOver(const std::string& label, long count)
    {
        // The message text must take the label as a string first and the count as a long second.
        if (count > 0)
            passedOver_.push_back(platform::FormatC(platform::LoadString(kPassedOver).c_str(), label.c_str(), count));
    }

    // Reuses a target type of the same name, whatever its case, and adds the rest. Take source
    // types 5 "Drill" and 9 "DRILL", neither in the target: 5 is added, say as 31, and 9 then
    // finds it, so both map to 31, with 2 processed and 1 added.
    void CopyToolTypes()
    {
        const unsigned label = 25134, failure = 40365;
        Table(label);
        std::vector<detail_LibraryCopy::Row> source, target;
        Read("ToolTypeTbl", source_, source, label, failure);
        Read("ToolTypeTbl", target_, target, label, failure);
        // With no source types the type map stays empty, so later stages pass over the rows they
        // find. No list row is added either.
        if (source.empty())
            return;
        platform::Recordset rs(db_);
        if (rs.Open("ToolTypeTbl") != platform::DB_OK)
            Fail(label, failure);
        long processed = 0, added = 0;
        Count(0);
        // Target tool types by name: those the library had and those added.
        std::vector<std::pair<std::string, long>> names;
        for (const auto& row : target)
            names.emplace_back(Get(row, "strToolType").AsText(), static_cast<long>(Get(row, "nToolTypeId").AsInt()));
        // Returns the first match, so of two target types with one name the earlier is used. 0
        // means not found, which relies on no real key being 0.
        auto find = [&](const std::string& name) -> long {
            for (const auto& [n, id] : names)
                if (platform::Database::EqualNoCase(n, name))
                    return id;
            return 0;
        };
        for (const auto& row : source) {
            Count(++processed);
            const std::string name = Get(row, "strToolType").AsText();
            long id = find(name);
            if (id == 0) {
                if (!AddRow(rs, row, {{"nManufacturerId", static_cast<long long>(target_)}}, "nToolTypeId", id))
                    Fail(label, failure);
                ++added;
                names.emplace_back(name, id);
            }
            // Recorded for reused types as well as new ones, since materials and tools of either
            // need the new id.
            tooldb::ProgramCopyIdMaps().toolTypes.Add(static_cast<long>(Get(row, "nToolTypeId").AsInt()), id);
        }
        AddListRow(platform::LoadString(label), processed, added);
    }

    // 0 when the old id was not copied.
    static long MapType(long old) { return std::max(0L, tooldb::MapToolTypeId(old)); }
    static long MapMaterial(long old) { return std::max(0L, tooldb::MapToolMaterialId(old)); }

    // A material counts as present when both its name and its type match, so one name under two
    // types makes two rows. The type compared is the mapped one, because `known` holds target ids.
    void CopyToolMaterials()
    {
        const unsigned label = 25478, failure = 40366;
        Table(label);
        std::vector<detail_LibraryCopy::Row> source, target;
        Read("ToolMaterialTbl", source_, source, label, failure);
        Read("ToolMaterialTbl", target_, target, label, failure);
        if (source.empty())
            return;
        platform::Recordset rs(db_);
        if (rs.Open("ToolMaterialTbl") != platform::DB_OK)
            Fail(label, failure);
        struct Known {
            std::string name;
            long type;
            long id;
        };
        std::vector<Known> known;
        for (const auto& row : target)
            known.push_back({Get(row, "strToolMaterial").AsText(), static_cast<long>(Get(row, "nToolTypeId").AsInt()),
                             static_cast<long>(Get(row, "nToolMaterialId").AsInt())});
        long processed = 0, added = 0, passed = 0;
        Count(0);
        for (const auto& row : source) {
            Count(++processed);
            const long type = MapType(static_cast<long>(Get(row, "nToolTypeId").AsInt()));
            // Without its type in the target the material has nothing to belong to. It counts as
            // processed but not as added, and gets no map entry, so cutting parameters that use it
            // are passed over as well.
            if (type == 0) {
                ++passed;
                continue;
            }
            const std::string name = Get(row, "strToolMaterial").AsText();
            long id = 0;
            for (const auto& k : known)
                if (k.type == type && platform::Database::EqualNoCase(k.name, name)) {
                    id = k.id;
                    break;
                }
            if (id == 0) {
                if (!AddRow(rs, row,
                            {{"nManufacturerId", static_cast<long long>(target_)},
                             {"nToolTypeId", static_cast<long long>(type)}},
                            "nToolMaterialId", id))
                    Fail(label, failure);
                ++added;
                known.push_back({name, type, id});
            }
            tooldb::ProgramCopyIdMaps().toolMaterials.Add(static_cast<long>(Get(row, "nToolMaterialId").AsInt()), id);
        }
        AddListRow(platform::LoadString(label), processed, added);
        PassedOver(platform::LoadString(label), passed);
    }

    // Adds each row whose ids map, without looking for an equal one already there, so copying a
    // library twice adds its tools twice. Of 10 rows with 2 unmapped, the list row shows 10
    // processed and 8 added, and the message reports 2.
    void CopyTable(const Step& step)
    {
        Table(step.label);
        std::vector<detail_LibraryCopy::Row> source;
        Read(step.table, source_, source, step.label, step.failure);
        if (source.empty())
            return;
        platform::Recordset rs(db_);
        if (rs.Open(step.table) != platform::DB_OK)
            Fail(step.label, step.failure);
        long processed = 0, added = 0, passed = 0;
        Count(0);
        for (const auto& row : source) {
            Count(++processed);
            std::map<std::string, platform::DbValue> replace;
            replace["nManufacturerId"] = static_cast<long long>(target_);
            const long type = MapType(static_cast<long>(Get(row, "nToolTypeId").AsInt()));
            if (type == 0) {
                ++passed;
                continue;
            }
            replace["nToolTypeId"] = static_cast<long long>(type);
            if (!step.tool) {
                const long material = MapMaterial(static_cast<long>(Get(row, "nToolMaterialId").AsInt()));
                if (material == 0) {
                    ++passed;
                    continue;
                }
                replace["nToolMaterialId"] = static_cast<long long>(material);
            }
            long id = 0;
            // For tool tables nToolId is dropped and assigned anew. The others pass null, so all
            // their columns are copied and `id` stays 0.
            if (!AddRow(rs, row, replace, step.tool ? "nToolId" : nullptr, id))
                Fail(step.label, step.failure);
            ++added;
        }
        const std::string label = step.tool
                                      ? platform::LoadString(kToolPrefix) + platform::LoadString(step.rowLabel != 0
                                                                                                      ? step.rowLabel
                                                                                                      : step.label)
                                      : platform::LoadString(step.label);
        AddListRow(label, processed, added);
        PassedOver(label, passed);
    }

    platform::Database& db_;
    long target_;
    long source_;
    tooleditor::LibraryCopyProgress* progress_;
    std::vector<std::string> passedOver_;
};

}  // namespace detail_LibraryCopy

namespace tooleditor {

// `committed` is the sign of success, not an empty message list: a good copy may still carry
// passed-over messages.
LibraryCopyResult CopyLibrary(platform::Database& db, long targetLibraryId, long sourceLibraryId,
                              LibraryCopyProgress* progress)
{
    namespace d = detail_LibraryCopy;
    LibraryCopyResult result;
    platform::DbTransaction transaction(db);
    if (!transaction.Begun()) {
        result.messages.push_back(db.LastError());
        return result;
    }
    try {
        d::Copier(db, targetLibraryId, sourceLibraryId, progress).Run(result);
    } catch (const d::Stop& stop) {
        result.messages.push_back(stop.text);
        return result;  // the transaction rolls back
    }
    if (transaction.Commit() != platform::DB_OK) {
        result.messages.push_back(db.LastError());
        return result;
    }
    result.committed = true;
    return result;
}

// Test and set are one atomic step, so of two callers at the same moment just one gets true. That
// one must call End, or later attempts keep failing.
bool ExclusiveLibraryWork::TryBegin()
{
    bool expected = false;
    return detail_LibraryCopy::g_busy.compare_exchange_strong(expected, true);
}

// Clears the flag whoever set it, so it belongs only after a TryBegin that returned true.
void ExclusiveLibraryWork::End() { detail_LibraryCopy::g_busy.store(false); }

bool ExclusiveLibraryWork::IsRunning() { return detail_LibraryCopy::g_busy.load(); }

// The thread works on this object's running_, so the object must not go before the thread has
// ended. Destroying a joinable std::thread would also terminate the program.
LibraryCopyJob::~LibraryCopyJob() { Wait(); }

void LibraryCopyJob::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

// Gives false at once when this job or other exclusive work is running. The thread keeps the bare
// `progress` pointer, so its object must live until the copy ends.
bool LibraryCopyJob::Start(const std::string& path, const std::string& password, long targetLibraryId,
                           long sourceLibraryId, LibraryCopyProgress* progress, Finished finished)
{
    if (running_.load() || !ExclusiveLibraryWork::TryBegin())
        return false;
    // A thread that has run to its end is still joinable, and assigning a new one over it would
    // terminate the program.
    Wait();
    // Set before the thread starts: set afterwards, it could overwrite the false that a quick copy
    // had already stored.
    running_.store(true);
    thread_ = std::thread([this, path, password, targetLibraryId, sourceLibraryId, progress, finished] {
        LibraryCopyResult result;
        {
            // A connection of this thread's own: nothing else uses it.
            platform::Database db;
            if (db.Open(path, password) == platform::DB_OK)
                result = CopyLibrary(db, targetLibraryId, sourceLibraryId, progress);
            else
                result.messages.push_back(db.LastError());
        }
        // The connection's block has ended by now, so the next exclusive work starts after it is
        // gone. Both flags are cleared before `finished` is called. That callback runs on this
        // thread, so it must not wait for the job or destroy it, which would make the thread join
        // itself.
        ExclusiveLibraryWork::End();
        running_.store(false);
        if (finished)
            finished(result);
    });
    return true;
}

}  // namespace tooleditor
