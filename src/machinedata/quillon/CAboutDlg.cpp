/*
 * Lays out the whole dialog in its constructor: a row with the painted picture beside string 5502,
 * which is also the caption, then the version line and the OK button, whose handler ends the
 * dialog with IDOK as its result.
 */
#include "machinedata/quillon/CAboutDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/PictureControl.h"
#include "machinedata/quillon/QuillonPictures.h"

CAboutDlg::CAboutDlg(QWidget* parent) : platform::Dialog(parent, platform::LoadString(5502))
{
    SetHelpContext(platform::kDialogHelpBase + 100);
    BeginRow();
    auto* picture = new platform::PictureControl(
        [](QPainter& painter, const QRect& area, int id) { quillon::PaintQuillonPicture(painter, area, id); },
        QSize(96, 72));
    picture->SetBitmap(quillon::pic::kAbout);
    AddControl(IDC_PICTURE, picture);
    AddStatic(platform::IDC_STATIC, platform::LoadString(5502));
    EndRow();
    AddStatic(platform::IDC_STATIC, "Version 1.0");
    AddButton(platform::IDOK, "OK");
    OnClicked(platform::IDOK, [this] { EndDialog(platform::IDOK); });
}
