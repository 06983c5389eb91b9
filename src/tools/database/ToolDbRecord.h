#pragma once
// The values of one table row by column name, as the tool database hands them
// to and takes them from its callers (tool dialogs, the tool data sheet, the
// tool model). Names match without regard to case.
#include "platform/services/DbTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace tooldb {

class ToolDbRecord {
public:
    void Set(const std::string& column, const platform::DbValue& value);
    bool Has(const std::string& column) const;
    platform::DbValue Get(const std::string& column) const;  // null when absent
    double GetDouble(const std::string& column) const { return Get(column).AsDouble(); }
    long GetLong(const std::string& column) const { return static_cast<long>(Get(column).AsInt()); }
    bool GetBool(const std::string& column) const { return Get(column).AsBool(); }
    std::string GetText(const std::string& column) const { return Get(column).AsText(); }
    void Remove(const std::string& column);
    void Clear() { fields_.clear(); }
    const std::vector<std::pair<std::string, platform::DbValue>>& fields() const { return fields_; }

private:
    int Find(const std::string& column) const;
    std::vector<std::pair<std::string, platform::DbValue>> fields_;
};

}  // namespace tooldb
