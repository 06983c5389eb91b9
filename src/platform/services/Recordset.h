#pragma once
// An updatable, ordered walk over the rows of one table, in the manner of a
// dynaset: the set of rows and their order are fixed when it opens (sorted by
// one column, ties in the store's order; texts without regard to case), the
// values are read fresh at each move, rows that it adds join the end of the
// walk, rows deleted meanwhile are passed over. Fields are reached by name
// (without regard to case) or by position. Every value goes to the store as
// a bound parameter.
#include "platform/services/DbTypes.h"

#include <string>
#include <vector>

namespace platform {

class Database;

class Recordset {
public:
    explicit Recordset(Database& db);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Opens on the whole table, or on the rows whose columns equal the filter
    // values; sorted ascending by sortColumn when one is given, else in the
    // store's order (the order the rows were added).
    int Open(const std::string& table, const std::string& sortColumn = std::string(),
             const DbFilter& filter = DbFilter());
    void Close();
    bool IsOpen() const { return open_; }
    const std::string& Table() const { return table_; }

    bool IsEOF() const;
    bool IsBOF() const;
    bool IsEmpty() const { return IsEOF() && IsBOF(); }
    int MoveFirst();
    int MoveNext();
    long RecordCount() const { return static_cast<long>(keys_.size()); }

    bool CanUpdate() const;
    int AddNew();        // starts a new row; fields start empty
    int Edit();          // starts editing the current row
    int Update();        // stores the new or edited row
    void CancelUpdate();
    int Delete();        // deletes the current row; MoveNext goes on after it
    int MoveLastModified();
    long long LastModifiedId() const { return lastModified_; }  // the row's id (rowid)

    int FieldCount() const { return static_cast<int>(columns_.size()); }
    const std::string& FieldName(int index) const;
    int FieldIndex(const std::string& name) const;  // -1 when absent

    DbValue GetField(int index) const;
    DbValue GetField(const std::string& name) const;
    long long GetLong(const std::string& name) const { return GetField(name).AsInt(); }
    double GetDouble(const std::string& name) const { return GetField(name).AsDouble(); }
    bool GetBool(const std::string& name) const { return GetField(name).AsBool(); }
    std::string GetText(const std::string& name) const { return GetField(name).AsText(); }

    // Only between AddNew or Edit and Update. The value is converted to the
    // column's type; "" in a text column that allows no empty text is stored
    // as no value (read back as "").
    int SetField(int index, const DbValue& value);
    int SetField(const std::string& name, const DbValue& value);

    const std::string& LastError() const { return lastError_; }

private:
    struct Column {
        std::string name;
        std::string declType;
        bool key = false;
        bool integer = false;
        bool real = false;
        bool text = false;
        bool zeroLengthOk = true;
    };
    enum class Mode { None, Add, Edit };

    int LoadColumns();
    int LoadKeys(const std::string& sortColumn, const DbFilter& filter);
    int LoadCurrent();  // skips rows deleted meanwhile
    int Fail(int status);
    DbValue Coerce(const Column& c, const DbValue& v) const;

    Database& db_;
    std::string table_;
    bool open_ = false;
    std::vector<Column> columns_;
    std::vector<long long> keys_;
    size_t pos_ = 0;
    bool currentDeleted_ = false;
    std::vector<DbValue> current_;
    bool haveCurrent_ = false;
    Mode mode_ = Mode::None;
    std::vector<DbValue> buffer_;
    std::vector<bool> dirty_;
    long long lastModified_ = 0;
    std::string lastError_;
};

}  // namespace platform
