#include "machining/turning/ui/TurningDialogSupport.h"

#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachContourZeza.h"
#include "platform/ui/Dialog.h"
#include "tools/model/CToolData.h"

namespace turning_ui {

void ColourGroupTitles(platform::Dialog& dialog, const int* ids, int count)
{
    for (int i = 0; i < count; ++i) dialog.SetControlTextColor(ids[i], platform::RGB(0, 0, 255));
}

int RunSaveAsDefaultModal(CSaveAsDefaultDlg& dialog) { return dialog.DoModal(); }

int ToolSideClass(const CToolData* tool) { return tool != nullptr ? EffectiveToolClass(*tool) : 0; }

void AddApproachRows(CSaveAsDefaultDlg& dialog, int toolClass, int approach, int position)
{
    if (toolClass == 20) {
        dialog.AddTextById(25602, approach == 1 ? 25606 : 25600);
        dialog.AddTextById(25605, position == 1 ? 25603 : 25604);
    } else if (toolClass == 21 || toolClass == 22) {
        const unsigned approaches[] = {25600, 25611, 25601, 25612};
        dialog.AddTextById(25602, approach >= 0 && approach <= 3 ? approaches[approach] : 25600);
        dialog.AddTextById(25605, position == 1 ? 25613 : 25604);
    }
}

}  // namespace turning_ui
