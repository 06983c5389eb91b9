#pragma once
// The frame every table accessor of the tool database shares: its own
// connection to TAVO.mdb (or a connection handed to it), one open recordset
// over its table, walks from the first row, and adding and deleting rows with
// faults of the store reported to the user.
#include "platform/services/DbTypes.h"

#include <functional>
#include <memory>
#include <string>

class CToolDatabase;

namespace platform {
class Database;
class Recordset;
}  // namespace platform

namespace tooldb {

class ToolDbAccessor {
public:
    // Opens the connection (unless `db` is given) and the recordset over the
    // table, sorted by `sort` when given and limited to `filter`. When the
    // recordset cannot be opened, the store's text is shown, then
    // `openFailedMessage` (when not 0).
    ToolDbAccessor(const std::string& table, const std::string& sort, platform::Database* db,
                   unsigned openFailedMessage, const platform::DbFilter& filter = platform::DbFilter());
    virtual ~ToolDbAccessor();
    ToolDbAccessor(const ToolDbAccessor&) = delete;
    ToolDbAccessor& operator=(const ToolDbAccessor&) = delete;

    // 1 when the recordset opened; 0 after a reported fault.
    int OpenRecordset(const platform::DbFilter& filter = platform::DbFilter());
    int CloseRecordset();
    bool HasRecordset() const;
    platform::Recordset* recordset() { return rs_.get(); }
    platform::Database* database() { return db_; }

protected:
    // Moves to the first row; false when there is none.
    bool First();
    bool Next();
    bool AtEnd() const;
    bool CanUpdate() const;
    // Adds a row filled by `fill`, makes it current and gives back the value
    // of `idColumn` (when not empty). 1 stored, 0 after a reported fault.
    int AddRow(const std::function<void(platform::Recordset&)>& fill, const std::string& idColumn, long& newId);
    // Rewrites the current row. 1 stored, 0 after a reported fault.
    int EditCurrent(const std::function<void(platform::Recordset&)>& fill);
    // Deletes the current row. 1 deleted, 0 after a reported fault.
    int DeleteCurrent();
    // Deletes every row that `match` accepts, walking from the first row;
    // stops at the first fault (reported) with 0, else 1.
    int DeleteMatching(const std::function<bool(platform::Recordset&)>& match);
    // Runs `steps` in one transaction of the store: committed when they
    // answer 1, rolled back on anything else (their faults reported by them).
    // 1 committed, 0 otherwise; a transaction that cannot begin or commit is
    // reported.
    int InTransaction(const std::function<int()>& steps);
    // Deletes the current row and, in the same transaction, the rows that
    // depend on it. 1 deleted, 0 when nothing changed.
    int DeleteCurrentWith(const std::function<int()>& deleteDependentRows);
    // Walks from the first row to the first row that `match` accepts.
    bool FindFirst(const std::function<bool(platform::Recordset&)>& match);
    // True when the last failed AddRow or EditCurrent was refused for the
    // row's own values (a text too long or empty, a number out of range),
    // not for a fault of the store: a copy passes over such a row.
    bool LastRowRefused() const { return lastWriteStatus_ == platform::DB_CONSTRAINT; }

private:
    // Starts the row with `begin` (add or edit), fills and stores it, and
    // makes it current. 1 stored, 0 after a reported fault.
    int WriteRow(int (platform::Recordset::*begin)(),
                 const std::function<void(platform::Recordset&)>& fill);

    std::string table_;
    std::string sort_;
    unsigned openFailedMessage_ = 0;
    std::unique_ptr<CToolDatabase> own_;
    platform::Database* db_ = nullptr;
    std::unique_ptr<platform::Recordset> rs_;
    bool open_ = false;
    int lastWriteStatus_ = 0;
};

}  // namespace tooldb
