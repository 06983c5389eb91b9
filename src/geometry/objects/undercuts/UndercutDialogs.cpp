/*
 * Holds the installed dialogs as one plain pointer, null until set and never deleted here, so its
 * setter keeps ownership.
 */
#include "geometry/objects/undercuts/UndercutDialogs.h"

namespace detail_UndercutDialogs {
CUndercutDialogs*& Installed()
{
    static CUndercutDialogs* dialogs = nullptr;
    return dialogs;
}
}  // namespace detail_UndercutDialogs

CUndercutDialogs* GetUndercutDialogs() { return detail_UndercutDialogs::Installed(); }
void SetUndercutDialogs(CUndercutDialogs* dialogs) { detail_UndercutDialogs::Installed() = dialogs; }
