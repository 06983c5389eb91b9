#pragma once
// The rows that the 'Save as default' confirmation lists before a caller
// overwrites its stored defaults: pairs of a data label and its value text,
// in the order added. Numbers are formatted in the C locale.
#include <string>
#include <vector>

class SaveAsDefaultRows {
public:
    void AddRow(const std::string& label, const std::string& value);
    // "%d".
    void AddIntValue(const std::string& label, int value);
    // "%f": six decimals.
    void AddDoubleValue(const std::string& label, double value);
    // The label is the string-table text of labelId.
    void AddIntValueById(unsigned labelId, int value);
    void AddDoubleValueById(unsigned labelId, double value);
    void AddTextValueById(unsigned labelId, const std::string& value);
    // Label and value both from the string table.
    void AddTextById(unsigned labelId, unsigned valueId);

    // Label and value, in the order added.
    const std::vector<std::string>& GetRows() const { return m_rows; }

private:
    std::vector<std::string> m_rows;
};
