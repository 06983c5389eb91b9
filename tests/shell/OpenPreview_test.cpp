// The open dialog with preview: a job file selected shows its part fields
// and drawing once; a folder change empties them; other files clear them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>

#include "geometry/drawing/CEntityList.h"
#include "opengl/GlWidget.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "shell/CCustomFileDialog.h"
#include "shell/CFilePreviewWnd.h"
#include "shell/ShellTestFolders.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace detail_OpenPreview_test {

void WriteJob(const std::filesystem::path& path, const std::string& partName)
{
    platform::Archive ar;
    const int layout = 5;
    ar.WriteUInt32(11);
    ar.WriteInt32(layout);
    CWorkSetUp setUp;
    setUp.m_strPartName = partName;
    setUp.SerializeWithVersion(ar, &layout);
    setUp.m_machiningLocations.Serialize(ar);
    CEntityList drawing;
    drawing.AddLine({0.0, 0.0, 0.0}, {10.0, 5.0, 0.0});
    drawing.Serialize(ar);
    ASSERT_FALSE(ar.SaveToFile(path.string()).Failed());
}

TEST(OpenPreviewTest, SelectionShowsAJobOnceAndAFolderChangeEmptiesThePreview)
{
    ShellTestFolders folders;
    const auto job = folders.dir / "shaft.tav";
    WriteJob(job, "Shaft");
    CCustomFileDialog dialog;
    // Selections before the first folder change are passed over.
    dialog.OnSelChange(job.string());
    EXPECT_TRUE(dialog.m_strPartName.empty());
    dialog.OnFolderChange();

    dialog.OnSelChange(job.string());
    EXPECT_EQ(dialog.m_strPartName, "Shaft");
    EXPECT_EQ(dialog.Preview()->Drawing().GetCount(), 1);
    EXPECT_EQ(dialog.Preview()->GetPath(), job.string());
    // The same file again is not read again.
    WriteJob(job, "Changed");
    dialog.OnSelChange(job.string());
    EXPECT_EQ(dialog.m_strPartName, "Shaft");

    dialog.OnFolderChange();
    EXPECT_TRUE(dialog.m_strPartName.empty());
    EXPECT_EQ(dialog.Preview()->Drawing().GetCount(), 0);
    dialog.OnSelChange(job.string());  // still the last previewed path
    EXPECT_TRUE(dialog.m_strPartName.empty());

    // Another kind of file clears the preview and forgets the path.
    dialog.OnSelChange((folders.dir / "notes.txt").string());
    EXPECT_TRUE(dialog.m_strLastPath.empty());
    dialog.OnSelChange(job.string());
    EXPECT_EQ(dialog.m_strPartName, "Changed");
}

// The folder the dialog opens in previews its jobs as soon as one is
// clicked, before any folder was entered.
TEST(OpenPreviewTest, AJobInTheOpeningFolderIsPreviewed)
{
    ShellTestFolders folders;
    const auto job = folders.dir / "shaft.tav";
    WriteJob(job, "Shaft");
    CCustomFileDialog dialog;
    dialog.setDirectory(QString::fromStdString(folders.dir.path().string()));
    dialog.selectNameFilter("TAVOturn Files (*.tav)");
    dialog.show();
    // The job is clicked in the file list once the list shows it.
    auto* list = dialog.findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    QElapsedTimer waited;
    waited.start();
    QModelIndex row;
    while (!row.isValid() && waited.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0, list->rootIndex()), Qt::DisplayRole, "shaft.tav");
        if (!found.isEmpty())
            row = found.front();
    }
    ASSERT_TRUE(row.isValid()) << "the file list does not show the job";
    list->setCurrentIndex(row);
    while (dialog.m_strPartName.empty() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(dialog.m_strPartName, "Shaft");
    bool shown = false;
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
        shown = shown || (field->isReadOnly() && field->text() == "Shaft");
    EXPECT_TRUE(shown) << "the part name field shows the job's";
    EXPECT_EQ(dialog.Preview()->Drawing().GetCount(), 1);
    const QImage picture = dialog.Preview()->Picture().convertToFormat(QImage::Format_RGB32);
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            lit += qGray(picture.pixel(x, y)) > 40 ? 1 : 0;
    EXPECT_GT(lit, 20) << "the picture shows the job's drawing";
    dialog.hide();
}

int CountPixels(const QImage& picture, QRgb colour)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += (rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return count;
}

// The dialog stays a plain window: the picture is drawn off screen, with the
// drawing and the message over it, and shown in the dialog at its size.
TEST(OpenPreviewTest, PictureShowsTheDrawingAndTheMessageWithoutAnOpenGLWindowInTheDialog)
{
    ShellTestFolders folders;
    const auto job = folders.dir / "shaft.tav";
    WriteJob(job, "Shaft");
    const auto bad = folders.dir / "other.tvt";
    std::ofstream(bad, std::ios::binary) << "not a job file";
    CCustomFileDialog dialog;
    EXPECT_TRUE(dialog.findChildren<GlWidget*>().isEmpty());
    dialog.OnFolderChange();

    const QImage empty = dialog.Preview()->Picture();
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(empty.size(), QSize(200, 160));

    dialog.OnSelChange(job.string());
    const QImage drawing = dialog.Preview()->Picture();
    ASSERT_EQ(drawing.size(), empty.size());
    EXPECT_NE(drawing, empty);

    dialog.OnSelChange(bad.string());
    EXPECT_EQ(dialog.Preview()->Message(), "Bad file format found.");
    EXPECT_GT(CountPixels(dialog.Preview()->Picture(), qRgb(0, 255, 255)), 20);
}

// The messages over the picture are whole: the narrow bold font keeps
// "Old version file" / "Preview not available" and "Bad file format found."
// inside the picture's width, with room to spare at the right edge.
TEST(OpenPreviewTest, MessagesFitThePicture)
{
    ShellTestFolders folders;
    const auto old = folders.dir / "old.tav";
    {
        std::ofstream out(old, std::ios::binary);
        const char kind[4] = {10, 0, 0, 0};
        out.write(kind, 4);
    }
    const auto bad = folders.dir / "other.tvt";
    std::ofstream(bad, std::ios::binary) << "not a job file";
    CCustomFileDialog dialog;
    dialog.OnFolderChange();
    for (const auto& [file, message] : {std::pair{old, "Old version file-Preview not available"},
                                        std::pair{bad, "Bad file format found."}}) {
        dialog.OnSelChange(file.string());
        ASSERT_EQ(dialog.Preview()->Message(), message);
        const QImage picture = dialog.Preview()->Picture().convertToFormat(QImage::Format_RGB32);
        int right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.pixel(x, y) & 0xFFFFFF) == 0x00FFFF)
                    right = std::max(right, x);
        ASSERT_GE(right, 0) << message;
        EXPECT_LT(right, picture.width() - 8) << message << ": the text runs off the picture";
    }
}

}  // namespace detail_OpenPreview_test
