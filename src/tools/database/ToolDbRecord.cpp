/*
 * Keeps a row's values as a list of name and value pairs, which Find searches from the front for
 * the other methods.
 */
#include "tools/database/ToolDbRecord.h"

#include <algorithm>
#include <cctype>

namespace tooldb {

int ToolDbRecord::Find(const std::string& column) const
{
    for (size_t i = 0; i < fields_.size(); ++i) {
        const std::string& n = fields_[i].first;
        // Sizes are compared first because std::equal reads as many characters from column as n
        // has.
        if (n.size() == column.size() &&
            std::equal(n.begin(), n.end(), column.begin(), [](char a, char b) {
                // Without the cast a negative char would be outside the range tolower accepts.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

void ToolDbRecord::Set(const std::string& column, const platform::DbValue& value)
{
    const int i = Find(column);
    // An existing column keeps its place and its first spelling; only the value changes.
    if (i >= 0)
        fields_[static_cast<size_t>(i)].second = value;
    else
        fields_.emplace_back(column, value);
}

bool ToolDbRecord::Has(const std::string& column) const
{
    return Find(column) >= 0;
}

platform::DbValue ToolDbRecord::Get(const std::string& column) const
{
    const int i = Find(column);
    return i >= 0 ? fields_[static_cast<size_t>(i)].second : platform::DbValue();
}

void ToolDbRecord::Remove(const std::string& column)
{
    const int i = Find(column);
    if (i >= 0)
        fields_.erase(fields_.begin() + i);
}

}  // namespace tooldb
