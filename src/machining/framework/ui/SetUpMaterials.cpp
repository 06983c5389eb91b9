#include "machining/framework/ui/SetUpMaterials.h"

#include "platform/ui/Dialog.h"
#include "tools/database/ToolDbList.h"
#include "tools/database/WpMaterialTable.h"

namespace detail_setupmaterials {
std::function<SetUpMaterialRows()>& Source()
{
    static std::function<SetUpMaterialRows()> source;
    return source;
}

class RowCollector : public tooldb::ToolDbList, public tooldb::ToolDbListHost {
public:
    explicit RowCollector(SetUpMaterialRows& rows) : rows_(rows) {}
    void Clear() override { rows_.clear(); }
    void AddItem(const std::string& text, long item, const std::string&) override
    {
        rows_.emplace_back(text, item);
    }
    void AddChild(long, const std::string&, long, int) override {}
    tooldb::ToolDbList* FindList(int) override { return this; }

private:
    SetUpMaterialRows& rows_;
};
}  // namespace detail_setupmaterials

SetUpMaterialRows ReadSetUpMaterials()
{
    if (detail_setupmaterials::Source())
        return detail_setupmaterials::Source()();
    SetUpMaterialRows rows;
    CWpMaterialTable table;
    detail_setupmaterials::RowCollector collector(rows);
    table.FillWorkPieceList(5718, 1, &collector);
    return rows;
}

void FillSetUpMaterialCombo(platform::Dialog& dialog, int comboId)
{
    dialog.ResetContent(comboId);
    for (const auto& [name, id] : ReadSetUpMaterials()) {
        const int index = dialog.AddString(comboId, name);
        dialog.SetItemData(comboId, index, id);
    }
}

bool SelectSetUpMaterial(platform::Dialog& dialog, int comboId, long id)
{
    for (int i = 0; i < dialog.GetCount(comboId); ++i) {
        if (dialog.GetItemData(comboId, i) == id) {
            dialog.SetCurSel(comboId, i);
            return true;
        }
    }
    return false;
}

void SetSetUpMaterialSourceForTesting(std::function<SetUpMaterialRows()> source)
{
    detail_setupmaterials::Source() = std::move(source);
}
