#include "shell/Version71File.h"

#include "documents/legacy/CLegacyDocumentReader.h"
#include "documents/legacy/LegacyJobRead.h"
#include "machining/framework/operations/COperationList.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"

#include <QFileDialog>

#include <functional>
#include <utility>
#include <vector>

namespace version71file {

int ReadVersion71Into(CTAVODoc& doc, const std::string& path, CTAVOView* view)
{
    std::vector<unsigned char> bytes;
    if (CLegacyDocumentReader::LoadFile(path, bytes) != CLegacyDocumentReader::Read)
        return 0;
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame != nullptr)
        frame->SetWorkingMode(cmd::kModeGeometry, 0);
    // tree: the windows of the old job close before its items go.
    doc.ReleaseJobWindows();
    doc.OnNewDocument();
    doc.m_OperationList.DeleteAll();
    std::function<int(platform::Archive&)> readViewBlock;
    if (view != nullptr)
        readViewBlock = [view](platform::Archive& ar) { return view->ReadOldViewBlock(ar); };
    const int result = legacyjob::ReadVersion71(doc, std::move(bytes), std::move(readViewBlock));
    // Also after a failed read: the frame must not stay in another mode than the view's.
    if (frame != nullptr)
        frame->SetWorkingMode(view != nullptr ? view->GetWorkingMode() : cmd::kModeGeometry, 0);
    if (result != 1) {
        doc.OnNewDocument();
        doc.m_OperationList.DeleteAll();
        doc.SetTitle(platform::LoadString(20246));
        // The view block may have been applied before the rest failed.
        if (view != nullptr)
            view->LoadViewSettings();
        doc.ResetViewsForNewContents();  // tree
        return 0;
    }
    doc.ShowUnitsOfWorkSetUp();
    // The read document is new: saving it must not overwrite the old file.
    doc.SetPathName(std::string());
    doc.SetTitle(platform::LoadString(20246));
    doc.SetModifiedFlag(1);
    doc.ResetViewsForNewContents();  // tree
    return 1;
}

void ReadVersion71File(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (!doc)
        return;
    const QString path = QFileDialog::getOpenFileName(&view, QStringLiteral("Open"), QStringLiteral("*.tvt"),
                                                      QStringLiteral("TAVOturn file (*.tvt)"));
    if (path.isEmpty())
        return;
    doc->NoteJobChanges();
    if (doc->IsModified()) {
        const int answer = platform::ShowMessageId(40857, platform::MB_YESNOCANCEL);
        if (answer == platform::IDCANCEL)
            return;
        if (answer == platform::IDYES) {
            doc->OnFileSave();
            if (doc->IsModified())
                return;
        }
    }
    if (ReadVersion71Into(*doc, path.toStdString(), &view) == 1)
        view.OnZoomAll();
    view.Invalidate();
}

}  // namespace version71file
