#include "machining/turning/ui/TurningDialogSupport.h"

#include "platform/qt/Dialog.h"

namespace turning_ui {

void ColourGroupTitles(platform::Dialog& dialog, const int* ids, int count)
{
    for (int i = 0; i < count; ++i) dialog.SetControlTextColor(ids[i], platform::RGB(0, 0, 255));
}

}  // namespace turning_ui
