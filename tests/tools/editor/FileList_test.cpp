/*
 * Lists the files of a folder by extension and checks what pressing OK does for a typed name, when
 * opening and when saving, all against a temporary folder.
 */
#include "tools/editor/FileList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/TestSupport.h"

namespace detail_FileList_test {

namespace fs = std::filesystem;

TEST(FileListTest, ListsTheExtensionsFilesAndDecidesWhatOkDoes)
{
    tavotest::TempDir dir;
    tavotest::WriteText(dir / "a.ft", "x");
    tavotest::WriteText(dir / "b.txt", "x");
    // A directory that ends in the extension must not pass for a file: it is missing from the
    // list, and opening "folder" finds nothing.
    fs::create_directories(dir / "folder.ft");
    fs::create_directories(dir / "dir");
    EXPECT_EQ(filelist::ListNames(dir.path().string(), "ft"), std::vector<std::string>{"a"});
    EXPECT_TRUE(filelist::ListNames((dir / "missing").string(), "ft").empty());
    using filelist::Choice;
    const std::string folder = dir.path().string();
    // Saving under "dir" is accepted because the extension is added first, and there is no dir.ft.
    // A name that leads out of the folder is refused.
    struct Case {
        bool open;
        const char* name;
        Choice choice;
    } cases[] = {
        {true, "", Choice::kStay},          {true, "a", Choice::kAccept},
        {true, "z", Choice::kNotFound},     {true, "folder", Choice::kNotFound},
        {false, "a", Choice::kAskOverwrite}, {false, "z", Choice::kAccept},
        {false, "dir", Choice::kAccept},    {false, "../a", Choice::kBadName},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filelist::CheckChoice(c.open, folder, c.name, "ft"), c.choice) << c.name << c.open;
}

}  // namespace detail_FileList_test
