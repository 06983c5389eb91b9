/*
 * Three modal forms share one pattern: the constructor takes a record, OnInitDialog shows it, OnOK
 * checks it, and the caller reads the public members once DoModal has returned IDOK.
 */
#pragma once
// The library, tool material and tool type dialogs of the tool library
// editor: they check and hold the values; the callers store them.
#include "platform/ui/Dialog.h"
#include "tools/database/ToolDbFields.h"

class CManufacturerDlg : public platform::Dialog {
public:
    enum : int { IDC_NAME = 6518, IDC_INCH = 5028, IDC_MM = 5010, IDC_REMARKS = 5998, IDC_COPY = 6521, IDC_COPY_FROM = 6520,
                 IDC_COPY_FROM_LABEL = 6523, IDC_UNITS_GROUP = 6524 };
    explicit CManufacturerDlg(tooldb::ManufacturerFields fields, QWidget* parent = nullptr);
    tooldb::ManufacturerFields m_fields;
    // The item value of the library to copy from, or -1 for none. OnOK sets it again on each pass
    // that gets through the name checks.
    long m_nCopySource = -1;
    void UpdateControls();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CToolMaterialDlg : public platform::Dialog {
public:
    enum : int { IDC_NAME = 5109 };
    explicit CToolMaterialDlg(tooldb::ToolMaterialFields fields, const std::string& title, QWidget* parent = nullptr);
    tooldb::ToolMaterialFields m_fields;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CToolTypeDlg : public platform::Dialog {
public:
    enum : int { IDC_NAME = 5079, IDC_CLASS = 5177, IDC_SAFE_HEIGHT = 5084, IDC_UNITS = 6524, IDC_FEED_RATIO = 5104 };
    explicit CToolTypeDlg(tooldb::ToolTypeFields fields, const std::string& title, QWidget* parent = nullptr);
    // OnOK replaces this only after every check has passed.
    tooldb::ToolTypeFields m_fields;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
