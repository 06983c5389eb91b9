/*
 * Runs SQL on one SQLite connection. ExecParams and QueryRows build a DbStatement, bind, step to
 * the end and let its destructor finalize it, also on early returns. Results are raw SQLite codes,
 * not DbStatus values, with SQLITE_DONE turned into SQLITE_OK.
 */
#include "platform/services/DbConnection.h"

#include <sqlite3.h>

namespace platform {

Database::Connection::~Connection()
{
    // The v2 close puts off the real close until the last statement is finalized, where
    // sqlite3_close would refuse with SQLITE_BUSY.
    if (db)
        sqlite3_close_v2(db);
}

int Database::Connection::Exec(const std::string& sql)
{
    // Accepts several statements separated by semicolons and drops their rows.
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

int Database::Connection::ExecParams(const std::string& sql, const std::vector<DbValue>& params)
{
    DbStatement st(db, sql);
    if (!st.Ok())
        return sqlite3_errcode(db);
    int rc = st.Bind(params);
    if (rc != SQLITE_OK)
        return rc;
    rc = st.Step();
    // Rows are stepped over, not returned, so that a statement yielding some still runs to its
    // end.
    while (rc == SQLITE_ROW)
        rc = st.Step();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Database::Connection::QueryRows(const std::string& sql, const std::vector<DbValue>& params,
                                    std::vector<std::vector<DbValue>>& rows)
{
    DbStatement st(db, sql);
    if (!st.Ok())
        return sqlite3_errcode(db);
    int rc = st.Bind(params);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        std::vector<DbValue> row;
        const int n = st.ColumnCount();
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            row.push_back(st.Column(i));
        // Appends to what the caller's vector already holds; rows read before an error stay in it.
        rows.push_back(std::move(row));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

long long Database::Connection::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(db);
}

const char* Database::Connection::ErrorText() const
{
    return sqlite3_errmsg(db);
}

DbStatement::DbStatement(sqlite3* db, const std::string& sql)
{
    // The size counts the terminating zero, which spares SQLite a copy of the text. Only the first
    // statement in it is compiled.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &stmt_, nullptr) != SQLITE_OK)
        stmt_ = nullptr;
}

DbStatement::~DbStatement()
{
    if (stmt_)
        sqlite3_finalize(stmt_);
}

int DbStatement::Bind(const std::vector<DbValue>& params)
{
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to index 1. A value too many ends in
        // SQLITE_RANGE; placeholders without a value stay null.
        const int idx = static_cast<int>(i) + 1;
        const DbValue& v = params[i];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case DbValue::Kind::Null: rc = sqlite3_bind_null(stmt_, idx); break;
        case DbValue::Kind::Integer: rc = sqlite3_bind_int64(stmt_, idx, v.AsInt()); break;
        case DbValue::Kind::Real: rc = sqlite3_bind_double(stmt_, idx, v.AsDouble()); break;
        case DbValue::Kind::Text:
            // SQLITE_TRANSIENT makes SQLite copy the text, so params need not outlive the call.
            rc = sqlite3_bind_text(stmt_, idx, v.AsText().c_str(), static_cast<int>(v.AsText().size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

int DbStatement::Step()
{
    return sqlite3_step(stmt_);
}

int DbStatement::ColumnCount() const
{
    return sqlite3_column_count(stmt_);
}

DbValue DbStatement::Column(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return DbValue(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return DbValue(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        // Fetch the text before its byte count, since fetching may convert it to UTF-8 and change
        // the length.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return DbValue(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, i))));
    }
    case SQLITE_BLOB: {
        // SQLite returns a null pointer for an empty blob, hence the "" below. Blobs come back as
        // Text values.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        return DbValue(std::string(data ? data : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, i))));
    }
    default: return DbValue();
    }
}

}  // namespace platform
