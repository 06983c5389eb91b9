/*
 * Gives the text dialog its NC block captions and help topic; m_strText carries the text.
 */
#pragma once
// 'NC block' (template 3113).
#include "machining/motions/ui/CTextMotionDlg.h"

class CNCBlockDlg : public CTextMotionDlg {
public:
    explicit CNCBlockDlg(QWidget* parent = nullptr)
        : CTextMotionDlg("NC block", 5822, 5793, "NC block", 40727, "", parent) { SetHelpContext(platform::kDialogHelpBase + 3113); }
};
