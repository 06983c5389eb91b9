/*
 * Collects label and value texts for the confirmation list. The typed functions format the number
 * or load the string and end in AddRow, which pushes two entries, so m_rows has an even length
 * with labels at even indices and each value right after its label; new functions should go
 * through AddRow too.
 */
#include "machining/framework/defaults/SaveAsDefaultRows.h"

#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

void SaveAsDefaultRows::AddRow(const std::string& label, const std::string& value)
{
    m_rows.push_back(label);
    m_rows.push_back(value);
}

void SaveAsDefaultRows::AddIntValue(const std::string& label, int value)
{
    AddRow(label, platform::FormatC("%d", value));
}

void SaveAsDefaultRows::AddDoubleValue(const std::string& label, double value)
{
    AddRow(label, platform::FormatDouble(value, "%f"));
}

void SaveAsDefaultRows::AddIntValueById(unsigned labelId, int value)
{
    AddIntValue(platform::LoadString(labelId), value);
}

void SaveAsDefaultRows::AddDoubleValueById(unsigned labelId, double value)
{
    AddDoubleValue(platform::LoadString(labelId), value);
}

void SaveAsDefaultRows::AddTextValueById(unsigned labelId, const std::string& value)
{
    AddRow(platform::LoadString(labelId), value);
}

void SaveAsDefaultRows::AddTextById(unsigned labelId, unsigned valueId)
{
    AddRow(platform::LoadString(labelId), platform::LoadString(valueId));
}
