#pragma once
// The connection that Database handles share: one SQLite connection with the
// few statement helpers the database layer needs. Private to the layer
// (Database.cpp, Recordset.cpp).
#include "platform/services/Database.h"
#include "platform/services/DbTypes.h"

#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct Database::Connection {
    sqlite3* db = nullptr;
    std::string path;
    bool exclusive = false;
    bool readOnly = false;
    std::thread::id thread;
    int transDepth = 0;

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // SQLite result codes (SQLITE_OK on success).
    int Exec(const std::string& sql);
    int ExecParams(const std::string& sql, const std::vector<DbValue>& params);
    int QueryRows(const std::string& sql, const std::vector<DbValue>& params,
                  std::vector<std::vector<DbValue>>& rows);
    long long LastInsertRowId() const;
    const char* ErrorText() const;
};

// A prepared statement that finalizes itself.
class DbStatement {
public:
    DbStatement(sqlite3* db, const std::string& sql);
    ~DbStatement();
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }
    int Bind(const std::vector<DbValue>& params);
    int Step();  // SQLITE_ROW, SQLITE_DONE or an error
    int ColumnCount() const;
    DbValue Column(int i) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace platform
