#pragma once
// "Holder details": one tool of a library with its name, coolant and, for
// the turning tools, cutting factors; "Tool geometry" edits the columns of
// the tool's table. OK closes only when the name and the geometry pass
// (tooleditor::ValidateTool); the caller then stores the row.
#include "platform/ui/Dialog.h"
#include "tools/editor/HolderDetails.h"

#include <functional>

class CHolderDetailsDlg : public platform::Dialog, public tooleditor::HolderDetailsHost {
public:
    enum : int {
        IDD = 3172,
        IDC_TOOL_TYPE = 5101,
        IDC_TOOL_CLASS = 5102,
        IDC_IDENTIFICATION = 5103,
        IDC_GEOMETRY = 5104,
        IDC_FLOOD = 5105,  // ... 5108 Off
        IDC_FACTOR = 5110,  // ... 5113
    };

    CHolderDetailsDlg(tooleditor::HolderDetailsData data, const std::string& toolTypeName,
                      QWidget* parent = nullptr);

    tooleditor::HolderDetailsData& Data() { return m_data; }
    // The geometry dialog (default: CToolGeometryDlg); true after its OK.
    std::function<bool(tooleditor::HolderDetailsData&)> m_editGeometry;
    int m_nGeometryResult = 2;

    // HolderDetailsHost
    void ShowMessage(const std::string& text) override;
    void FocusIdentification() override;
    bool EditGeometry(tooleditor::HolderDetailsData& data) override;
    bool ReadCuttingFactors(tooleditor::HolderDetailsData& data) override;
    void FocusFactor(int index) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    tooleditor::HolderDetailsData m_data;
};

// The geometry columns of a tool's table as plain fields; OK takes them
// over when every number reads.
class CToolGeometryDlg : public platform::Dialog {
public:
    CToolGeometryDlg(int toolClass, const tooldb::ToolDbRecord& geometry, QWidget* parent = nullptr);
    const tooldb::ToolDbRecord& Geometry() const { return m_geometry; }
    // The field of a column, 0 when the table has no such geometry column.
    int FieldOf(const std::string& column) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    struct Column {
        std::string name;
        int field;
        bool text;
        bool integer;
    };
    std::vector<Column> m_columns;
    tooldb::ToolDbRecord m_geometry;
};

// The geometry columns of a class's table (no key, ids, units, coolant or
// cutting factors).
std::vector<std::string> GeometryColumns(int toolClass);
