#pragma once
// Values, column and table definitions of our database layer: what a
// recordset field holds and what a table creator describes. Header only.
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Status results of the database layer (0 is success).
enum DbStatus : int {
    DB_OK = 0,
    DB_ERROR = 1,           // any other fault of the store; see LastError()
    DB_NO_FILE = 2,         // the file does not exist
    DB_EXISTS = 3,          // creating over an existing file
    DB_NOT_DATABASE = 4,    // the file is not a database of ours, or is damaged
    DB_WRONG_PASSWORD = 5,  // the database refuses the password
    DB_BUSY = 6,            // an exclusive open while the file is in use, or the reverse
    DB_NOT_OPEN = 7,        // operation on a closed connection or recordset
    DB_READ_ONLY = 8,       // write on a connection that cannot be updated
    DB_CONSTRAINT = 9,      // value refused by the column (width, empty text, range)
    DB_NO_CURRENT = 10,     // no current record (before the first, after the last, deleted)
    DB_NO_FIELD = 11,       // no field of that name or position
};

class DbValue {
public:
    enum class Kind { Null, Integer, Real, Text };

    DbValue() = default;
    DbValue(int v) : kind_(Kind::Integer), i_(v) {}
    DbValue(long v) : kind_(Kind::Integer), i_(v) {}
    DbValue(long long v) : kind_(Kind::Integer), i_(v) {}
    DbValue(bool v) : kind_(Kind::Integer), i_(v ? 1 : 0) {}
    DbValue(double v) : kind_(Kind::Real), d_(v) {}
    DbValue(std::string v) : kind_(Kind::Text), s_(std::move(v)) {}
    DbValue(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }

    long long AsInt() const
    {
        switch (kind_) {
        case Kind::Integer: return i_;
        case Kind::Real:
            // A real beyond the integers (or not a number) has no integer
            // value: 0, as for a field that holds none.
            return d_ > -9.2e18 && d_ < 9.2e18 ? static_cast<long long>(d_) : 0;
        default: return 0;
        }
    }
    double AsDouble() const
    {
        switch (kind_) {
        case Kind::Integer: return static_cast<double>(i_);
        case Kind::Real: return d_;
        default: return 0.0;
        }
    }
    bool AsBool() const { return AsInt() != 0; }
    // Text of a text value; "" for null and for numbers (numbers are never
    // turned into text here, so no locale can creep in).
    const std::string& AsText() const
    {
        static const std::string empty;
        return kind_ == Kind::Text ? s_ : empty;
    }

    friend bool operator==(const DbValue& a, const DbValue& b)
    {
        if (a.kind_ != b.kind_)
            return false;
        switch (a.kind_) {
        case Kind::Null: return true;
        case Kind::Integer: return a.i_ == b.i_;
        case Kind::Real: return a.d_ == b.d_;
        case Kind::Text: return a.s_ == b.s_;
        }
        return false;
    }
    friend bool operator!=(const DbValue& a, const DbValue& b) { return !(a == b); }

private:
    Kind kind_ = Kind::Null;
    long long i_ = 0;
    double d_ = 0.0;
    std::string s_;
};

// Column types of the program's databases.
enum class DbType {
    Long,     // 32-bit signed
    Integer,  // 16-bit signed
    Double,
    Boolean,
    Text,     // at most `size` characters
    Memo,     // unbounded text
    Date,     // ISO text "YYYY-MM-DD HH:MM:SS"
};

struct DbColumnDef {
    std::string name;
    DbType type = DbType::Long;
    int size = 60;                 // characters, for Text only
    bool autoIncrement = false;    // the row's id; numbered 1, 2, 3 ... and never reused
    bool allowZeroLength = false;  // Text: "" may be stored; otherwise "" is stored as no value
};

struct DbTableDef {
    std::string name;
    std::vector<DbColumnDef> columns;
};

// An equality filter on one column, for recordsets over a part of a table.
using DbFilter = std::vector<std::pair<std::string, DbValue>>;

}  // namespace platform
