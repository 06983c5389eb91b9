/*
 * Walks the rows of one table through a list of rowids taken at opening, and holds the values of
 * just the row it stands on. Open loads the columns, then the keys, then the first row; the moves
 * shift the position and read again. AddNew and Edit prepare a buffer that SetField changes, and
 * Update turns the changed columns into one INSERT or UPDATE. A move or a Delete that goes ahead
 * abandons an unfinished edit.
 */
#include "platform/services/Recordset.h"

#include "platform/services/Database.h"
#include "platform/services/DbConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

namespace detail_recordset {

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Contains(const std::string& s, const char* part)
{
    return s.find(part) != std::string::npos;
}

}  // namespace detail_recordset

Recordset::Recordset(Database& db) : db_(db) {}

Recordset::~Recordset()
{
    Close();
}

int Recordset::Fail(int status)
{
    // Keeps a more exact message that was set earlier, and asks the database for its text only
    // when there is none. Passing the status through lets callers write return Fail(rc).
    if (status != DB_OK && lastError_.empty())
        lastError_ = db_.LastError();
    return status;
}

int Recordset::Open(const std::string& table, const std::string& sortColumn, const DbFilter& filter)
{
    Close();
    lastError_.clear();
    if (!db_.IsOpen())
        return Fail(DB_NOT_OPEN);
    table_ = table;
    // Columns come first because LoadKeys checks the sort and filter names against them.
    int rc = LoadColumns();
    if (rc != DB_OK)
        return rc;
    rc = LoadKeys(sortColumn, filter);
    if (rc != DB_OK)
        return rc;
    open_ = true;
    pos_ = 0;
    // An empty table still opens well: LoadCurrent then gives DB_NO_CURRENT, which becomes DB_OK
    // here, and the caller sees the lack of rows through IsEOF.
    return LoadCurrent() == DB_ERROR ? Fail(DB_ERROR) : DB_OK;
}

void Recordset::Close()
{
    // Drops an unfinished edit without storing it. lastError_ and lastModified_ are left alone, so
    // both can still be read after closing.
    open_ = false;
    columns_.clear();
    keys_.clear();
    current_.clear();
    buffer_.clear();
    dirty_.clear();
    haveCurrent_ = false;
    currentDeleted_ = false;
    mode_ = Mode::None;
    pos_ = 0;
}

int Recordset::LoadColumns()
{
    using detail_recordset::Contains;
    std::vector<std::vector<DbValue>> rows;
    int rc = db_.Query("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid", {DbValue(table_)}, rows);
    if (rc != DB_OK)
        return Fail(rc);
    if (rows.empty()) {
        lastError_ = "No table named " + table_;
        return DB_ERROR;
    }
    for (const auto& r : rows) {
        Column c;
        c.name = r[0].AsText();
        c.declType = detail_recordset::Upper(r[1].AsText());
        c.key = r[2].AsInt() != 0;
        // Sorts the declared type into one of three classes, testing integer first, then text;
        // whatever is left counts as real. So VARCHAR(20) is text, LONGINT is integer and DOUBLE
        // is real. Coerce depends on exactly one flag being set.
        c.integer = Contains(c.declType, "INT") || Contains(c.declType, "BOOL");
        c.text = !c.integer && (Contains(c.declType, "TEXT") || Contains(c.declType, "CHAR") ||
                                Contains(c.declType, "CLOB") || Contains(c.declType, "DATE"));
        c.real = !c.integer && !c.text;
        // The rfind at position 0 is a "starts with" test. TEXT(50) and MEMOTEXT refuse empty
        // text, while plain TEXT and VARCHAR(50) allow it.
        c.zeroLengthOk = !(c.text && (c.declType.rfind("TEXT(", 0) == 0 || c.declType == "MEMOTEXT"));
        columns_.push_back(std::move(c));
    }
    return DB_OK;
}

int Recordset::LoadKeys(const std::string& sortColumn, const DbFilter& filter)
{
    // Names cannot be bound as parameters, so each column name is looked up in columns_ and
    // quoted, while filter values are bound. A filter on City sorted by Name gives, quoting aside,
    // WHERE City = ? ORDER BY Name COLLATE TAVO_NOCASE, rowid.
    std::string sql = "SELECT rowid FROM " + Database::QuoteName(table_);
    std::vector<DbValue> params;
    for (size_t i = 0; i < filter.size(); ++i) {
        const int idx = FieldIndex(filter[i].first);
        if (idx < 0) {
            lastError_ = "No field named " + filter[i].first;
            return DB_NO_FIELD;
        }
        sql += (i == 0 ? " WHERE " : " AND ") + Database::QuoteName(columns_[static_cast<size_t>(idx)].name) +
               " = ?";
        params.push_back(filter[i].second);
    }
    sql += " ORDER BY ";
    if (!sortColumn.empty()) {
        const int idx = FieldIndex(sortColumn);
        if (idx < 0) {
            lastError_ = "No field named " + sortColumn;
            return DB_NO_FIELD;
        }
        // TAVO_NOCASE is not one of SQLite's built-in collations, so it must be registered on the
        // connection or a sorted Open fails.
        sql += Database::QuoteName(columns_[static_cast<size_t>(idx)].name) + " COLLATE TAVO_NOCASE, ";
    }
    // The rowid breaks ties, so rows with equal sort values have a fixed order.
    sql += "rowid";
    std::vector<std::vector<DbValue>> rows;
    const int rc = db_.Query(sql, params, rows);
    if (rc != DB_OK)
        return Fail(rc);
    keys_.reserve(rows.size());
    for (const auto& r : rows)
        keys_.push_back(r[0].AsInt());
    return DB_OK;
}

int Recordset::LoadCurrent()
{
    haveCurrent_ = false;
    current_.clear();
    while (pos_ < keys_.size()) {
        std::vector<std::vector<DbValue>> rows;
        // SELECT * returns the columns in table order, the order LoadColumns read them in, so one
        // index serves both columns_ and current_.
        const int rc = db_.Query("SELECT * FROM " + Database::QuoteName(table_) + " WHERE rowid = ?",
                                 {DbValue(keys_[pos_])}, rows);
        if (rc != DB_OK)
            return Fail(rc);
        if (!rows.empty()) {
            current_ = std::move(rows[0]);
            haveCurrent_ = true;
            return DB_OK;
        }
        // pos_ stays put, because the next key slides into its place: with keys 4, 7, 9 at
        // position 1 and row 7 gone, the list becomes 4, 9 and the loop tries 9.
        keys_.erase(keys_.begin() + static_cast<long>(pos_));  // deleted by another handle
    }
    return DB_NO_CURRENT;
}

bool Recordset::IsEOF() const
{
    return !open_ || pos_ >= keys_.size();
}

bool Recordset::IsBOF() const
{
    // The walk has no backward step, so this is true only when closed or without rows, not when
    // standing on the first row.
    return !open_ || keys_.empty();
}

int Recordset::MoveFirst()
{
    if (!open_)
        return DB_NOT_OPEN;
    mode_ = Mode::None;
    currentDeleted_ = false;
    pos_ = 0;
    const int rc = LoadCurrent();
    return rc == DB_ERROR ? rc : (haveCurrent_ ? DB_OK : DB_NO_CURRENT);
}

int Recordset::MoveNext()
{
    if (!open_)
        return DB_NOT_OPEN;
    mode_ = Mode::None;
    // With keys 4, 7, 9, deleting 7 at position 1 leaves 4, 9; a step forward here would pass over
    // 9.
    if (currentDeleted_)
        currentDeleted_ = false;  // the next row already stands where the deleted one stood
    else if (pos_ < keys_.size())
        ++pos_;
    else
        return DB_NO_CURRENT;
    const int rc = LoadCurrent();
    return rc == DB_ERROR ? rc : (haveCurrent_ ? DB_OK : DB_NO_CURRENT);
}

bool Recordset::CanUpdate() const
{
    return open_ && db_.IsOpen() && !db_.IsReadOnly();
}

const std::string& Recordset::FieldName(int index) const
{
    // The function returns a reference, so a bad index needs a string that outlives the call. A
    // reference to a real name lasts only until the columns are cleared or reloaded.
    static const std::string empty;
    return index >= 0 && index < FieldCount() ? columns_[static_cast<size_t>(index)].name : empty;
}

int Recordset::FieldIndex(const std::string& name) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        const std::string& c = columns_[i].name;
        // Equal lengths are checked first because std::equal is given no end for name. The
        // unsigned char casts are needed since tolower is undefined for negative char values.
        if (c.size() == name.size() &&
            std::equal(c.begin(), c.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

DbValue Recordset::GetField(int index) const
{
    if (index < 0 || index >= FieldCount())
        return DbValue();
    const size_t i = static_cast<size_t>(index);
    // During AddNew or Edit the caller reads back its own unsaved values; fields not yet set in a
    // new row are null.
    if (mode_ != Mode::None)
        return buffer_[i];
    return haveCurrent_ && i < current_.size() ? current_[i] : DbValue();
}

DbValue Recordset::GetField(const std::string& name) const
{
    // An unknown name becomes index -1 and so gives an empty value, without an error.
    return GetField(FieldIndex(name));
}

DbValue Recordset::Coerce(const Column& c, const DbValue& v) const
{
    if (v.IsNull())
        return v;
    if (c.integer) {
        // Rounds to nearest, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. Text is
        // passed on unchanged, for integer and real columns alike.
        if (v.kind() == DbValue::Kind::Real)
            return DbValue(static_cast<long long>(std::llround(v.AsDouble())));
        return v.kind() == DbValue::Kind::Text ? v : DbValue(v.AsInt());
    }
    if (c.real)
        return v.kind() == DbValue::Kind::Text ? v : DbValue(v.AsDouble());
    if (c.text && v.kind() == DbValue::Kind::Text && v.AsText().empty() && !c.zeroLengthOk)
        return DbValue();
    return v;
}

int Recordset::SetField(int index, const DbValue& value)
{
    if (mode_ == Mode::None) {
        lastError_ = "SetField outside AddNew or Edit";
        return DB_NO_CURRENT;
    }
    if (index < 0 || index >= FieldCount())
        return DB_NO_FIELD;
    const size_t i = static_cast<size_t>(index);
    buffer_[i] = Coerce(columns_[i], value);
    dirty_[i] = true;
    return DB_OK;
}

int Recordset::SetField(const std::string& name, const DbValue& value)
{
    const int idx = FieldIndex(name);
    if (idx < 0) {
        lastError_ = "No field named " + name;
        return DB_NO_FIELD;
    }
    return SetField(idx, value);
}

int Recordset::AddNew()
{
    if (!open_)
        return DB_NOT_OPEN;
    if (!CanUpdate())
        return DB_READ_ONLY;
    // Neither the position nor current_ changes, so CancelUpdate leaves the walk on the row where
    // it was.
    mode_ = Mode::Add;
    buffer_.assign(columns_.size(), DbValue());
    dirty_.assign(columns_.size(), false);
    return DB_OK;
}

int Recordset::Edit()
{
    if (!open_)
        return DB_NOT_OPEN;
    if (!CanUpdate())
        return DB_READ_ONLY;
    if (!haveCurrent_) {
        lastError_ = "No current record.";
        return DB_NO_CURRENT;
    }
    mode_ = Mode::Edit;
    buffer_ = current_;
    // Makes the buffer as long as columns_, since SetField and Update index it by column.
    buffer_.resize(columns_.size());
    dirty_.assign(columns_.size(), false);
    return DB_OK;
}

void Recordset::CancelUpdate()
{
    mode_ = Mode::None;
    buffer_.clear();
    dirty_.clear();
}

int Recordset::Update()
{
    lastError_.clear();
    if (mode_ == Mode::None) {
        lastError_ = "Update without AddNew or Edit";
        return DB_NO_CURRENT;
    }
    std::vector<DbValue> params;
    std::string names;
    std::string values;
    std::string sets;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!dirty_[i])
            continue;
        const std::string q = Database::QuoteName(columns_[i].name);
        // The three lists and params grow together, so the placeholders match the values in order.
        // With A and B changed, names is A, B, values is ?, ? and sets is A = ?, B = ?, quoting
        // aside.
        names += (names.empty() ? "" : ", ") + q;
        values += values.empty() ? "?" : ", ?";
        sets += (sets.empty() ? "" : ", ") + q + " = ?";
        params.push_back(buffer_[i]);
    }
    const std::string table = Database::QuoteName(table_);
    int rc = DB_OK;
    if (mode_ == Mode::Add) {
        // SQLite accepts no empty column list, so a row with no field set needs DEFAULT VALUES.
        rc = db_.Execute(names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                       : "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")",
                         params);
        // On failure the mode and buffer stay, so the caller can correct a field and call Update
        // again, or cancel.
        if (rc != DB_OK)
            return Fail(rc);
        lastModified_ = db_.connection()->LastInsertRowId();
        // Must be read before the new key is added. A walk that had ended stays ended: position 3
        // of 3 becomes 4 of 4. If the last row was just deleted, pos_ stays, so that MoveNext
        // reaches the new row.
        const bool atEnd = pos_ >= keys_.size();
        keys_.push_back(lastModified_);
        if (atEnd && !currentDeleted_)
            pos_ = keys_.size();
    } else {
        if (!sets.empty()) {
            params.push_back(DbValue(keys_[pos_]));
            rc = db_.Execute("UPDATE " + table + " SET " + sets + " WHERE rowid = ?", params);
            if (rc != DB_OK)
                return Fail(rc);
        }
        lastModified_ = keys_[pos_];
    }
    mode_ = Mode::None;
    buffer_.clear();
    dirty_.clear();
    // Reads the row again so that current_ shows what the store now holds. After a Delete this is
    // skipped, since the key at pos_ belongs to the next row, which becomes current only through
    // MoveNext.
    if (pos_ < keys_.size() && !currentDeleted_)
        LoadCurrent();
    return DB_OK;
}

int Recordset::Delete()
{
    lastError_.clear();
    if (!open_)
        return DB_NOT_OPEN;
    if (!CanUpdate())
        return DB_READ_ONLY;
    if (!haveCurrent_ || currentDeleted_) {
        lastError_ = "No current record.";
        return DB_NO_CURRENT;
    }
    mode_ = Mode::None;
    const int rc = db_.Execute("DELETE FROM " + Database::QuoteName(table_) + " WHERE rowid = ?",
                               {DbValue(keys_[pos_])});
    if (rc != DB_OK)
        return Fail(rc);
    keys_.erase(keys_.begin() + static_cast<long>(pos_));
    // Tells MoveNext that pos_ already points at the following row. Until a move, GetField gives
    // empty values and Edit is refused.
    currentDeleted_ = true;
    haveCurrent_ = false;
    current_.clear();
    return DB_OK;
}

int Recordset::MoveLastModified()
{
    if (!open_)
        return DB_NOT_OPEN;
    // Update does not move to a row it adds, so this is the way to reach it. If the id is not in
    // the walk, the position and any edit stay as they are.
    const auto it = std::find(keys_.begin(), keys_.end(), lastModified_);
    if (it == keys_.end())
        return DB_NO_CURRENT;
    mode_ = Mode::None;
    currentDeleted_ = false;
    pos_ = static_cast<size_t>(it - keys_.begin());
    const int rc = LoadCurrent();
    return rc == DB_ERROR ? rc : (haveCurrent_ ? DB_OK : DB_NO_CURRENT);
}

}  // namespace platform
