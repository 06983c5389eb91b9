/*
 * Provides the default way to run a dialog: modally, returning its result.
 */
#include "machining/motions/ui/CMotionCommandHost.h"

#include "platform/ui/Dialog.h"

int CMotionCommandHost::RunDialog(platform::Dialog& dialog) { return dialog.DoModal(); }
