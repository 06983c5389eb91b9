#pragma once
// A connection to one database file of the program (SQLite 3 underneath).
//
// Every Database object opened on the same file in the same thread shares
// one underlying connection (reference-counted), so work spread over several
// table accessors can run inside one transaction. An exclusive open gets a
// connection of its own and only while nobody else in the process has the
// file open.
//
// A database may be protected by a password: the file then keeps a salted
// hash of it in a small table of the store's own, and an open with another
// password is refused. The password itself is never stored, logged or put
// into SQL text.
#include "platform/services/DbTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Database {
public:
    // Foreign: a database file that this program did not make (an older
    // layout taken over by an update); it carries no password of ours.
    enum OpenFlags : int { Shared = 0, Exclusive = 1, ReadOnly = 2, Foreign = 4 };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Creates a new, empty database file and opens it exclusively, without
    // password. Fails with DB_EXISTS when a file is already at the path.
    int Create(const std::string& path);
    // Opens an existing file. A protected file needs its password; an
    // unprotected one accepts any password.
    int Open(const std::string& path, const std::string& password, int flags = Shared);
    // Closes this handle (the shared connection closes with its last handle).
    // An open transaction of this handle is rolled back.
    void Close();

    bool IsOpen() const;
    bool IsReadOnly() const;
    bool IsExclusive() const;
    const std::string& Path() const;
    const std::string& LastError() const { return lastError_; }

    // Table definitions.
    int CreateTable(const DbTableDef& def);
    std::vector<std::string> TableNames();  // the program's tables, in creation order
    std::vector<std::string> ColumnNames(const std::string& table);
    bool HasTable(const std::string& table);

    // Runs one statement with bound parameters; no result rows.
    int Execute(const std::string& sql, const std::vector<DbValue>& params = {});
    // Runs one query with bound parameters; the rows as values.
    int Query(const std::string& sql, const std::vector<DbValue>& params,
              std::vector<std::vector<DbValue>>& rows);

    // Passwords. SetPassword protects an unprotected file (or replaces the
    // protection without asking for the old one: only for a file just made).
    bool HasPassword();
    int SetPassword(const std::string& password);
    int RemovePassword();
    bool CheckPassword(const std::string& password);

    // Transactions nest: the outermost begins and commits, inner ones are
    // savepoints. Handles sharing a connection share its transaction.
    int BeginTrans();
    int CommitTrans();
    int Rollback();
    bool InTransaction() const;

    // Case-insensitive comparison of UTF-8 texts, the same one the sorted
    // recordsets use (collation "TAVO_NOCASE"): <0, 0 or >0.
    static int CompareNoCase(const std::string& a, const std::string& b);
    static bool EqualNoCase(const std::string& a, const std::string& b)
    {
        return CompareNoCase(a, b) == 0;
    }
    // Bracket-free quoting of a table or column name for SQL text. Names come
    // from the program's own table definitions, never from user input.
    static std::string QuoteName(const std::string& name);
    // The DDL for a table definition.
    static std::string CreateTableSql(const DbTableDef& def);

    // Testing: the next `count` writes of this thread succeed, the one after
    // fails as a fault of the store would; -1 switches the fault off.
    static void InjectWriteFault(int count);

    // For the recordset: the raw connection and the write hook.
    struct Connection;
    Connection* connection() const { return conn_.get(); }
    int CheckWriteFault();
    void SetLastError(const std::string& text) { lastError_ = text; }

private:
    int OpenConnection(const std::string& path, int flags, bool create);
    int VerifyPassword(const std::string& password);
    int StoreError(int status);

    std::shared_ptr<Connection> conn_;
    int transDepth_ = 0;  // transactions begun through this handle
    std::string lastError_;
};

// Begins a transaction on construction and rolls it back on destruction
// unless Commit() succeeded.
class DbTransaction {
public:
    explicit DbTransaction(Database& db);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;
    bool Begun() const { return begun_; }
    int Commit();

private:
    Database& db_;
    bool begun_ = false;
    bool done_ = false;
};

}  // namespace platform
