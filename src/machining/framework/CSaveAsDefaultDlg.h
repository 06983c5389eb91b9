#pragma once
// 'Save as default': shows the values a caller is about to store as its
// defaults, as rows of a label and a value, and asks Save or Cancel. The
// dialog itself never touches the defaults.
#include <string>
#include <vector>

#include "platform/qt/Dialog.h"

class CSaveAsDefaultDlg : public platform::Dialog {
public:
    explicit CSaveAsDefaultDlg(QWidget* parent = nullptr);

    void AddRow(const std::string& label, const std::string& value);
    void AddIntValue(const std::string& label, int value);
    void AddDoubleValue(const std::string& label, double value);
    void AddIntValueById(unsigned labelId, int value);
    void AddDoubleValueById(unsigned labelId, double value);
    void AddTextValueById(unsigned labelId, const std::string& value);
    void AddTextById(unsigned labelId, unsigned valueId);

    // Label and value, in the order added.
    const std::vector<std::string>& GetRows() const { return m_rows; }

protected:
    bool OnInitDialog() override;

private:
    std::vector<std::string> m_rows;
};
