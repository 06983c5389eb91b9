#include "machining/motions/ui/CMotionCommandHost.h"

#include "platform/qt/Dialog.h"

int CMotionCommandHost::RunDialog(platform::Dialog& dialog) { return dialog.DoModal(); }
