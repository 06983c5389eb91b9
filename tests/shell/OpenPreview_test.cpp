// The open dialog with preview: a job file selected shows its part fields
// and drawing once; a folder change empties them; other files clear them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "shell/CCustomFileDialog.h"
#include "shell/CFilePreviewWnd.h"
#include "shell/ShellTestFolders.h"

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

}  // namespace detail_OpenPreview_test
