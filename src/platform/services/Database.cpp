/*
 * Wraps SQLite files behind Database objects that may share a connection. Opening goes through a
 * process-wide registry keyed by canonical path, which enforces exclusive use and lets objects on
 * one thread reuse a connection with the same access mode. Statements then run on that connection,
 * and failures come back as DB_ codes with the message kept in lastError_. Transactions nest
 * through savepoints: the connection counts the total depth, and each Database counts the levels
 * it opened itself so that Close can undo them. DbTransaction ties one level to a scope.
 */
#include "platform/services/Database.h"

#include "platform/services/DbConnection.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

namespace detail_database {

// Marks a file as one of the program's databases ('TAVO').
constexpr int kApplicationId = 0x5441564F;
// Stored beside each hash, and CheckPassword uses the stored number, so changing this affects only
// passwords set afterwards.
constexpr int kHashRounds = 4096;
// The tavo_ prefix keeps this table out of TableNames.
const char* const kSecurityTable = "tavo_security";

// Negative means no fault is armed. Being thread-local, an armed fault hits only writes made on
// the thread that armed it.
thread_local int t_writeFaultCountdown = -1;

std::mutex& RegistryMutex()
{
    static std::mutex m;
    return m;
}

// Every live connection of the process, by file.
std::map<std::string, std::vector<std::weak_ptr<Database::Connection>>>& Registry()
{
    // Weak pointers let a connection end with its last Database; OpenConnection clears the expired
    // entries of a path when that path is opened again.
    static std::map<std::string, std::vector<std::weak_ptr<Database::Connection>>> r;
    return r;
}

std::string CanonicalPath(const std::string& path)
{
    // Two spellings of one file, or a symbolic link to it, must give the same registry key.
    // weakly_canonical also accepts a path whose file does not exist yet, as Create needs; on an
    // error the path is used as given.
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
    return ec ? path : p.string();
}

bool IsAscii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int CompareAsciiNoCase(const char* a, size_t na, const char* b, size_t nb)
{
    const size_t n = std::min(na, nb);
    for (size_t i = 0; i < n; ++i) {
        // The cast matters because tolower is undefined for negative char values other than EOF.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With an equal common part the shorter text sorts first: "AB" against "abc" gives -1.
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Compares byte by byte when both texts are ASCII and goes through QString otherwise, so that
// letters such as Ä and ä match too. SQLite also calls this as the TAVO_NOCASE collation: changing
// the order it yields would leave existing indexes built with that collation wrongly sorted.
int CompareUtf8NoCase(const char* a, size_t na, const char* b, size_t nb)
{
    const bool ascii = std::all_of(a, a + na, [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
                       std::all_of(b, b + nb, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return CompareAsciiNoCase(a, na, b, nb);
    const QString qa = QString::fromUtf8(a, static_cast<qsizetype>(na));
    const QString qb = QString::fromUtf8(b, static_cast<qsizetype>(nb));
    const int r = QString::compare(qa, qb, Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int NoCaseCollation(void*, int na, const void* a, int nb, const void* b)
{
    return CompareUtf8NoCase(static_cast<const char*>(a), static_cast<size_t>(na),
                             static_cast<const char*>(b), static_cast<size_t>(nb));
}

// Hashes salt and password once, then feeds each result back in with both, rounds - 1 more times.
// The order of the joined parts is fixed by the hashes already stored: a change would make
// existing passwords fail.
QByteArray DerivePasswordHash(const QByteArray& salt, const std::string& password, int rounds)
{
    const QByteArray pw = QByteArray::fromStdString(password);
    QByteArray h = QCryptographicHash::hash(salt + pw, QCryptographicHash::Sha256);
    for (int i = 1; i < rounds; ++i)
        h = QCryptographicHash::hash(h + salt + pw, QCryptographicHash::Sha256);
    return h;
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differences of the whole array instead of stopping at the first, so the running
    // time does not depend on where the bytes differ.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Builds one column definition. SQLite does not enforce declared sizes or integer widths, so CHECK
// constraints do it, with NULL let through. A Text column "Name" of size 50 becomes "Name"
// TEXT(50) CHECK ("Name" IS NULL OR length("Name") BETWEEN 1 AND 50).
std::string ColumnSql(const DbColumnDef& c)
{
    const std::string q = Database::QuoteName(c.name);
    // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY, so the column's own type is
    // ignored here.
    if (c.autoIncrement)
        return q + " INTEGER PRIMARY KEY AUTOINCREMENT";
    switch (c.type) {
    case DbType::Long:
        return q + " INTEGER CHECK (" + q + " IS NULL OR " + q + " BETWEEN -2147483648 AND 2147483647)";
    case DbType::Integer:
        return q + " SMALLINT CHECK (" + q + " IS NULL OR " + q + " BETWEEN -32768 AND 32767)";
    case DbType::Double:
        return q + " DOUBLE";
    case DbType::Boolean:
        return q + " BOOLEAN CHECK (" + q + " IS NULL OR " + q + " IN (0, 1))";
    case DbType::Text: {
        const std::string size = std::to_string(c.size);
        // The separate type name records in the schema that empty texts are allowed; only the
        // upper limit is checked.
        if (c.allowZeroLength)
            return q + " TEXT_ZL(" + size + ") CHECK (" + q + " IS NULL OR length(" + q + ") <= " + size + ")";
        return q + " TEXT(" + size + ") CHECK (" + q + " IS NULL OR length(" + q + ") BETWEEN 1 AND " + size + ")";
    }
    case DbType::Memo:
        return q + " MEMOTEXT CHECK (" + q + " IS NULL OR length(" + q + ") >= 1)";
    case DbType::Date:
        return q + " DATETIME";
    }
    return q;
}

}  // namespace detail_database

// ---------------------------------------------------------------- statics

int Database::CompareNoCase(const std::string& a, const std::string& b)
{
    return detail_database::CompareUtf8NoCase(a.data(), a.size(), b.data(), b.size());
}

std::string Database::QuoteName(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        // A quote inside a name is doubled, as SQL requires: a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string Database::CreateTableSql(const DbTableDef& def)
{
    std::string sql = "CREATE TABLE " + QuoteName(def.name) + " (";
    for (size_t i = 0; i < def.columns.size(); ++i) {
        if (i)
            sql += ", ";
        sql += detail_database::ColumnSql(def.columns[i]);
    }
    sql += ")";
    return sql;
}

void Database::InjectWriteFault(int count)
{
    detail_database::t_writeFaultCountdown = count;
}

int Database::CheckWriteFault()
{
    // An armed count is the number of checks that still pass: with 2, two succeed, the third fails
    // and disarms the fault. Execute, SetPassword and DbTransaction::Commit each use up a check.
    int& countdown = detail_database::t_writeFaultCountdown;
    if (countdown < 0)
        return DB_OK;
    if (countdown == 0) {
        countdown = -1;
        lastError_ = "Injected fault of the store";
        return DB_ERROR;
    }
    --countdown;
    return DB_OK;
}

// ------------------------------------------------------------ open, close

Database::Database() = default;

Database::~Database()
{
    Close();
}

bool Database::IsOpen() const
{
    return conn_ != nullptr;
}

bool Database::IsReadOnly() const
{
    return conn_ && conn_->readOnly;
}

bool Database::IsExclusive() const
{
    return conn_ && conn_->exclusive;
}

const std::string& Database::Path() const
{
    static const std::string empty;
    return conn_ ? conn_->path : empty;
}

// Call this straight after the failing SQLite call, because a later call on the connection can
// replace the message. The status is passed through so that callers can return it in one step.
int Database::StoreError(int status)
{
    if (conn_ && conn_->db)
        lastError_ = sqlite3_errmsg(conn_->db);
    return status;
}

int Database::Create(const std::string& path)
{
    Close();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        lastError_ = "A file already exists at " + path;
        return DB_EXISTS;
    }
    int rc = OpenConnection(path, Exclusive, true);
    if (rc != DB_OK)
        return rc;
    // Writing the marker makes the file exist on disk.
    if (conn_->Exec("PRAGMA application_id = " + std::to_string(detail_database::kApplicationId)) != SQLITE_OK) {
        // The message must be fetched before Close gives up the connection it comes from.
        rc = StoreError(DB_ERROR);
        Close();
        std::filesystem::remove(path, ec);
        return rc;
    }
    return DB_OK;
}

int Database::Open(const std::string& path, const std::string& password, int flags)
{
    Close();
    std::error_code ec;
    // Without this test a missing file and a folder would not be told apart from other open
    // failures.
    if (!std::filesystem::is_regular_file(path, ec)) {
        lastError_ = "File not found: " + path;
        return DB_NO_FILE;
    }
    int rc = OpenConnection(path, flags, false);
    if (rc != DB_OK)
        return rc;
    // The password data lies inside the file, so it can be checked only once a connection exists;
    // a mismatch closes it again.
    rc = VerifyPassword(password);
    if (rc != DB_OK)
        Close();
    return rc;
}

// Finds or makes the connection for a path, holding the registry mutex throughout so that two
// threads cannot both pass the exclusive check. conn_ is set only on success.
int Database::OpenConnection(const std::string& path, int flags, bool create)
{
    using namespace detail_database;
    const std::string key = CanonicalPath(path);
    const bool exclusive = (flags & Exclusive) != 0;
    // A new file has to be written, so ReadOnly is ignored when creating.
    const bool readOnly = (flags & ReadOnly) != 0 && !create;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto& list = Registry()[key];
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
    for (const auto& w : list) {
        auto c = w.lock();
        if (!c)
            continue;
        // Exclusive use conflicts in both directions: a request for it fails while any connection
        // to the file lives, and an existing exclusive connection refuses later requests, even
        // from the same thread.
        if (exclusive || c->exclusive) {
            lastError_ = "The database is in use: " + path;
            return DB_BUSY;
        }
        // Sharing needs the same thread and the same access mode; otherwise a second connection to
        // the file is opened.
        if (c->thread == std::this_thread::get_id() && c->readOnly == readOnly) {
            conn_ = c;
            return DB_OK;
        }
    }
    auto c = std::make_shared<Connection>();
    c->path = path;
    c->exclusive = exclusive;
    c->readOnly = readOnly;
    c->thread = std::this_thread::get_id();
    int sqlFlags = SQLITE_OPEN_FULLMUTEX | (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    if (create)
        sqlFlags |= SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &c->db, sqlFlags, nullptr) != SQLITE_OK) {
        lastError_ = c->db ? sqlite3_errmsg(c->db) : "Cannot open the database";
        return DB_ERROR;
    }
    // Keeps result codes in their primary form. Execute compares with SQLITE_CONSTRAINT, which an
    // extended code such as SQLITE_CONSTRAINT_UNIQUE would not equal.
    sqlite3_extended_result_codes(c->db, 0);
    // Waits up to two seconds for another connection's lock before reporting busy.
    sqlite3_busy_timeout(c->db, 2000);
    // Collations belong to a connection, not to the file, so each new connection has to register
    // this one before running SQL that names it.
    sqlite3_create_collation(c->db, "TAVO_NOCASE", SQLITE_UTF8, nullptr, &NoCaseCollation);
    if (!create) {
        // Reading the schema tells a damaged or foreign file at once.
        std::vector<std::vector<DbValue>> rows;
        // Both queries fill the same rows, and the marker test below reads rows[0][0], so the
        // application_id row has to stay first.
        if (c->QueryRows("PRAGMA application_id", {}, rows) != SQLITE_OK ||
            c->QueryRows("SELECT count(*) FROM sqlite_master", {}, rows) != SQLITE_OK) {
            lastError_ = sqlite3_errmsg(c->db);
            return DB_NOT_DATABASE;
        }
        if (!(flags & Foreign) && (rows.empty() || rows[0].empty() || rows[0][0].AsInt() != kApplicationId)) {
            lastError_ = "Not a database of this program: " + path;
            return DB_NOT_DATABASE;
        }
    }
    // Registered only after the checks have passed, so a later open cannot pick up a connection
    // that was refused.
    list.push_back(c);
    conn_ = c;
    return DB_OK;
}

void Database::Close()
{
    if (!conn_)
        return;
    // The connection may live on in another Database, so levels opened here must be undone before
    // it is let go. Rollback lowers transDepth_ even when its SQL fails, which guarantees that
    // this loop ends.
    while (transDepth_ > 0)
        Rollback();
    // If this is the last reference, the connection ends under the mutex, so OpenConnection on
    // another thread does not scan the registry meanwhile.
    std::lock_guard<std::mutex> lock(detail_database::RegistryMutex());
    conn_.reset();
}

// -------------------------------------------------------------- passwords

bool Database::HasPassword()
{
    if (!conn_)
        return false;
    std::vector<std::vector<DbValue>> rows;
    if (conn_->QueryRows("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                         {DbValue(detail_database::kSecurityTable)}, rows) != SQLITE_OK)
        return false;
    // A file without the security table has no password; a table without rows counts the same.
    if (rows.empty() || rows[0][0].AsInt() == 0)
        return false;
    rows.clear();
    conn_->QueryRows(std::string("SELECT count(*) FROM ") + detail_database::kSecurityTable, {}, rows);
    return !rows.empty() && rows[0][0].AsInt() > 0;
}

int Database::VerifyPassword(const std::string& password)
{
    if (!HasPassword())
        return DB_OK;
    if (!CheckPassword(password)) {
        lastError_ = "Incorrect password";
        return DB_WRONG_PASSWORD;
    }
    return DB_OK;
}

bool Database::CheckPassword(const std::string& password)
{
    if (!conn_)
        return false;
    if (!HasPassword())
        return true;
    std::vector<std::vector<DbValue>> rows;
    if (conn_->QueryRows(std::string("SELECT salt, hash, rounds FROM ") + detail_database::kSecurityTable, {},
                         rows) != SQLITE_OK || rows.empty())
        return false;
    const QByteArray salt = QByteArray::fromHex(QByteArray::fromStdString(rows[0][0].AsText()));
    const QByteArray hash = QByteArray::fromHex(QByteArray::fromStdString(rows[0][1].AsText()));
    const int rounds = static_cast<int>(rows[0][2].AsInt());
    if (rounds < 1)
        return false;
    return detail_database::SameBytes(detail_database::DerivePasswordHash(salt, password, rounds), hash);
}

int Database::SetPassword(const std::string& password)
{
    using namespace detail_database;
    if (!conn_)
        return DB_NOT_OPEN;
    if (conn_->readOnly)
        return DB_READ_ONLY;
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = DerivePasswordHash(salt, password, kHashRounds);
    // The old entry is deleted before the new one is inserted, leaving a single row. The early
    // returns below leave trans uncommitted, and its destructor rolls back, so the former password
    // stays in force.
    DbTransaction trans(*this);
    if (!trans.Begun())
        return DB_ERROR;
    if (CheckWriteFault() != DB_OK)
        return DB_ERROR;
    const std::string table = kSecurityTable;
    if (conn_->Exec("CREATE TABLE IF NOT EXISTS " + table +
                    " (salt TEXT NOT NULL, hash TEXT NOT NULL, rounds INTEGER NOT NULL)") != SQLITE_OK ||
        conn_->Exec("DELETE FROM " + table) != SQLITE_OK)
        return StoreError(DB_ERROR);
    const int rc = conn_->ExecParams("INSERT INTO " + table + " (salt, hash, rounds) VALUES (?, ?, ?)",
                                     {DbValue(salt.toHex().toStdString()), DbValue(hash.toHex().toStdString()),
                                      DbValue(kHashRounds)});
    if (rc != SQLITE_OK)
        return StoreError(DB_ERROR);
    return trans.Commit();
}

int Database::RemovePassword()
{
    if (!conn_)
        return DB_NOT_OPEN;
    if (conn_->Exec(std::string("DROP TABLE IF EXISTS ") + detail_database::kSecurityTable) != SQLITE_OK)
        return StoreError(DB_ERROR);
    return DB_OK;
}

// ------------------------------------------------------------- statements

int Database::Execute(const std::string& sql, const std::vector<DbValue>& params)
{
    if (!conn_)
        return DB_NOT_OPEN;
    if (conn_->readOnly) {
        lastError_ = "The database is read-only";
        return DB_READ_ONLY;
    }
    if (CheckWriteFault() != DB_OK)
        return DB_ERROR;
    const int rc = conn_->ExecParams(sql, params);
    if (rc == SQLITE_OK)
        return DB_OK;
    return StoreError(rc == SQLITE_CONSTRAINT ? DB_CONSTRAINT : DB_ERROR);
}

int Database::Query(const std::string& sql, const std::vector<DbValue>& params,
                    std::vector<std::vector<DbValue>>& rows)
{
    // Emptied before the open check, so a caller never finds rows of an earlier query after a
    // failure there.
    rows.clear();
    if (!conn_)
        return DB_NOT_OPEN;
    if (conn_->QueryRows(sql, params, rows) != SQLITE_OK)
        return StoreError(DB_ERROR);
    return DB_OK;
}

int Database::CreateTable(const DbTableDef& def)
{
    return Execute(CreateTableSql(def));
}

std::vector<std::string> Database::TableNames()
{
    std::vector<std::string> names;
    std::vector<std::vector<DbValue>> rows;
    // An underscore is a wildcard in LIKE, hence the escapes: without them 'tavo_%' would also
    // hide a table named tavoXdata.
    if (Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
              "AND name NOT LIKE 'tavo\\_%' ESCAPE '\\' ORDER BY rowid",
              {}, rows) != DB_OK)
        return names;
    for (const auto& r : rows)
        names.push_back(r[0].AsText());
    return names;
}

std::vector<std::string> Database::ColumnNames(const std::string& table)
{
    std::vector<std::string> names;
    std::vector<std::vector<DbValue>> rows;
    if (Query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {DbValue(table)}, rows) != DB_OK)
        return names;
    for (const auto& r : rows)
        names.push_back(r[0].AsText());
    return names;
}

bool Database::HasTable(const std::string& table)
{
    std::vector<std::vector<DbValue>> rows;
    // NOCASE is SQLite's built-in collation and folds ASCII letters only, unlike TAVO_NOCASE.
    return Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {DbValue(table)},
                 rows) == DB_OK &&
           !rows.empty();
}

// ----------------------------------------------------------- transactions

bool Database::InTransaction() const
{
    return conn_ && conn_->transDepth > 0;
}

int Database::BeginTrans()
{
    if (!conn_)
        return DB_NOT_OPEN;
    const int depth = conn_->transDepth;
    // The depth before the call picks the statement: 0 starts the real transaction, 1 sets
    // savepoint tavo_sp1, 2 sets tavo_sp2. IMMEDIATE takes the write lock at once, so a conflict
    // with another writer shows up here rather than at the first write.
    const std::string sql = depth == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT tavo_sp" + std::to_string(depth);
    if (conn_->Exec(sql) != SQLITE_OK)
        return StoreError(DB_ERROR);
    ++conn_->transDepth;
    ++transDepth_;
    return DB_OK;
}

int Database::CommitTrans()
{
    if (!conn_ || transDepth_ == 0)
        return DB_NOT_OPEN;
    // Mirrors the numbering of BeginTrans: at depth 2 this releases tavo_sp1, at depth 1 it
    // commits. Releasing a savepoint makes nothing permanent, since an outer rollback still undoes
    // it.
    const int depth = conn_->transDepth - 1;
    const std::string sql = depth == 0 ? "COMMIT" : "RELEASE tavo_sp" + std::to_string(depth);
    if (conn_->Exec(sql) != SQLITE_OK) {
        // Taken before Rollback, whose own statements would replace the message. The rollback also
        // lowers both counters, so a failed commit ends the level just as a successful one does.
        const int rc = StoreError(DB_ERROR);
        Rollback();
        return rc;
    }
    --conn_->transDepth;
    --transDepth_;
    return DB_OK;
}

int Database::Rollback()
{
    if (!conn_ || transDepth_ == 0)
        return DB_NOT_OPEN;
    const int depth = conn_->transDepth - 1;
    if (depth == 0) {
        conn_->Exec("ROLLBACK");
    } else {
        const std::string sp = "tavo_sp" + std::to_string(depth);
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE after it
        // removes it.
        conn_->Exec("ROLLBACK TO " + sp);
        conn_->Exec("RELEASE " + sp);
    }
    --conn_->transDepth;
    --transDepth_;
    return DB_OK;
}

DbTransaction::DbTransaction(Database& db) : db_(db)
{
    begun_ = db_.BeginTrans() == DB_OK;
}

DbTransaction::~DbTransaction()
{
    // Covers early returns and exceptions: a level that was begun but never passed to Commit is
    // undone.
    if (begun_ && !done_)
        db_.Rollback();
}

int DbTransaction::Commit()
{
    if (!begun_ || done_)
        return DB_NOT_OPEN;
    // Set before the outcome is known, because both failure paths have already rolled back; a
    // second rollback from the destructor would undo an enclosing level of the same Database.
    done_ = true;
    if (db_.CheckWriteFault() != DB_OK) {
        db_.Rollback();
        return DB_ERROR;
    }
    return db_.CommitTrans();
}

}  // namespace platform
