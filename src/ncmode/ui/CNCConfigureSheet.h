#pragma once
// The sheet 'Configure' of the Tools command: one row per tool number of the
// interpreted program, where the user assigns a library tool to each, and
// the small dialog that asks for a grooving tool's reference edge.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

class CConfigureToolList;
class COperationList;
class CToolData;

class CToolReferenceEdgeDlg : public platform::Dialog {
public:
    enum : int { IDD = 3327, IDC_PICTURE = 6876, IDC_FIRST = 5419, IDC_SECOND = 5432 };
    CToolReferenceEdgeDlg(int toolClass, QWidget* parent = nullptr);
    int m_nChoice = 0;
    int m_nToolClass = 24;
    // The bitmap resource the picture shows for the class and choice.
    int PictureId() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void ShowPicture();
};

class CNCConfigureTools : public platform::PropertyPage {
public:
    enum : int { IDD = 3319, IDC_TOOL_LIST = 5013, IDC_ASSIGN = 7187 };
    CNCConfigureTools();

    // The tool the user chose from the library (null: none chosen).
    std::function<std::unique_ptr<CToolData>()> m_selectTool;
    // The tool type's name in the tool library.
    std::function<std::string(const CToolData&)> m_typeName;
    // Asks for the reference edge of a grooving tool (IDOK, choice).
    std::function<int(int toolClass, int& choice)> m_askEdge;

    int m_nSelectedRow = -1;
    int m_nSelectedKey = -1;
    void AssignTool();
    void SelectRow(int row);
    std::string TypeText(const CToolData& tool) const;

protected:
    bool OnInitDialog() override;
    bool OnApply() override;
};

class CNCConfigureSheet : public platform::PropertySheet {
public:
    CNCConfigureSheet(CConfigureToolList& tools, COperationList& operations, QWidget* parent = nullptr);
    void SetToolNumbers(const std::vector<unsigned>& numbers);

    CNCConfigureTools m_toolPage;
    CConfigureToolList* m_pTools;
    COperationList* m_pOperations;
    std::vector<unsigned> m_toolNumbers;

protected:
    bool OnInitDialog() override;
};
