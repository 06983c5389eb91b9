// The tool list file beside an NC program: what a document reads must carry
// on as it was stored, down to the key the next tool assignment gets.
#include <memory>
#include <string>
#include <vector>

#include "job/NCAssignLists.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/ShellTestFolders.h"

#include <gtest/gtest.h>

namespace detail_ToolListFile_test {

std::vector<unsigned char> Saved(CTAVODoc& doc, const std::string& path)
{
    std::vector<unsigned char> bytes;
    EXPECT_EQ(doc.SaveToolList(), 1);
    EXPECT_FALSE(platform::ReadWholeFile(path, bytes).Failed());
    return bytes;
}

}  // namespace detail_ToolListFile_test

TEST(ToolListFile, ReadListKeepsItsNextKeyAndSavesAsRead)
{
    using namespace detail_ToolListFile_test;
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    const std::string program = (folders.work / "part.nc").string();
    const std::string path = (folders.work / "part.ttl").string();

    std::vector<unsigned char> first;
    int storedKeys = 0;
    {
        CTAVODoc doc;
        doc.Job().SetNCProgramPath(program);
        doc.Job().ResetAllAssignments();
        storedKeys = doc.Job().ToolAssignments().GetCount();
        first = Saved(doc, path);
    }
    CTAVODoc doc;
    doc.Job().SetNCProgramPath(program);
    doc.LoadToolList();
    ASSERT_EQ(doc.Job().ToolAssignments().GetCount(), storedKeys);
    EXPECT_EQ(Saved(doc, path), first);
    // A tool assigned after the read gets a key no read record has.
    const int key = doc.Job().ToolAssignments().Add(std::make_unique<CConfigureTool>());
    for (int i = 0; i < storedKeys; ++i)
        EXPECT_NE(doc.Job().ToolAssignments().GetRecords()[i]->m_nKey, key);
    EXPECT_TRUE(messages->shown().empty());
}
