/*
 * Supplies the base text dialog with the captions, control numbers and help topic for a comment.
 */
#pragma once
// 'Comment' (template 3058).
#include "machining/motions/ui/CTextMotionDlg.h"

class CCommentDlg : public CTextMotionDlg {
public:
    explicit CCommentDlg(QWidget* parent = nullptr)
        : CTextMotionDlg("Comment", 5771, 5778, "Comment", 40726, "", parent) { SetHelpContext(platform::kDialogHelpBase + 3058); }
};
