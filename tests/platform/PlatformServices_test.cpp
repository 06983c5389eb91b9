/*
 * Covers thin wrappers round system services: an event between threads, file error texts, starting
 * programs, loading shared libraries and finding folders. The tests don't build on one another,
 * but some change state of the whole process, such as PATH, the data folder or the message
 * service, and have to restore it before they end. Programs such as sh, touch and true must be on
 * the path.
 */
#include "platform/base/AutoResetEvent.h"
#include "platform/base/FileException.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/ProcessStarter.h"
#include "platform/base/SharedLibrary.h"
#include "platform/base/SystemError.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <dlfcn.h>

namespace platformservices_test {

using namespace platform;

TEST(AutoResetEvent, ReleasesOneWaiterPerSet)
{
    AutoResetEvent event;
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.IsSet());
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));  // it reset itself
    // Reset takes back a signal that no wait has used yet, so the wait below runs out.
    event.Set();
    event.Reset();
    EXPECT_FALSE(event.Wait(10));

    // The two events form a handshake: step lets the worker do one round and done reports it. An
    // event holds one signal and no count, so two Sets in a row could merge into one; waiting for
    // done before the next Set prevents that.
    AutoResetEvent step, done;
    std::atomic<int> steps{0};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            step.Wait();
            ++steps;
            done.Set();
        }
    });
    for (int i = 1; i <= 3; ++i) {
        step.Set();
        EXPECT_TRUE(done.Wait(10000));
        EXPECT_EQ(steps.load(), i);
    }
    worker.join();
}

TEST(FileException, MessageNamesTheFileAndTheCause)
{
    FileException e;
    e.fileName = "/w/a.tav";
    e.cause = FileException::fileNotFound;
    EXPECT_EQ(FileExceptionMessage(e), "Unable to open file./w/a.tav.\nFile could not be located.");
    e.cause = FileException::accessDenied;
    EXPECT_EQ(FileExceptionCauseText(e), "Access rights for writing to  /w/a.tav denied.");
    // An unknown cause adds no text, and the message ends after the file name.
    e.cause = 99;
    EXPECT_EQ(FileExceptionMessage(e), "Unable to open file./w/a.tav.\n");

    EXPECT_EQ(FileException::FromErrno(EACCES, "x").cause, FileException::accessDenied);
    EXPECT_EQ(FileException::FromErrno(EISDIR, "x").cause, FileException::isFolder);
    EXPECT_EQ(FileException::FromErrno(ENOSPC, "x").cause, FileException::diskFull);
    // ENOENT covers two cases that are told apart by the folder: /no/such/folder is missing, so
    // the path is bad, while /tmp exists and just lacks the file.
    EXPECT_EQ(FileException::FromErrno(ENOENT, "/no/such/folder/x").cause, FileException::badPath);
    EXPECT_EQ(FileException::FromErrno(ENOENT, "/tmp/x").cause, FileException::fileNotFound);

    ScopedRecordingMessages messages;
    ShowFileException(e);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->type, MB_OK);
    ShowSystemErrorMessage(ENOENT);
    EXPECT_EQ(messages->last()->caption, "Error");
    EXPECT_EQ(messages->last()->type, MB_OK | MB_ICONINFORMATION);
    // The system words this text, so it is compared with the lookup and not with a literal.
    EXPECT_EQ(messages->last()->text, GetSystemErrorText(ENOENT));
}

TEST(ProcessStarter, RunsWithAnArgumentListNotAShellLine)
{
    tavotest::TempDir dir;
    int exitCode = -1;
    ASSERT_TRUE(ProcessStarter::Run("sh", {"-c", "exit 3"}, &exitCode));
    EXPECT_EQ(exitCode, 3);
    // Shell syntax in an argument stays one argument.
    ASSERT_TRUE(ProcessStarter::Run("touch", {"a; touch b"}, &exitCode, dir.path().string()));
    EXPECT_EQ(exitCode, 0);
    // A shell would have split the argument at the ';' and made the files "a" and "b" instead.
    EXPECT_TRUE(std::filesystem::exists(dir / "a; touch b"));
    EXPECT_FALSE(std::filesystem::exists(dir / "b"));

    int error = 0;
    // A program that can't be started gives false and an errno value, unlike one that ran and
    // returned a non-zero exit code as above.
    EXPECT_FALSE(ProcessStarter::Run("no-such-program-here", {}, nullptr, "", -1, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(ProcessStarter::StartDetached((dir / "none").string(), {}, "", &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(ProcessStarter::StartDetached("true", {}));
}

TEST(SharedLibrary, LoadsOnlyByPathAndFindsExports)
{
    // Asks the loader which file holds cos, since the path of the math library differs between
    // systems. The cast picks the double overload, without which the address would be ambiguous.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &info), 0);
    const std::string libm = info.dli_fname;

    SharedLibrary lib;
    EXPECT_FALSE(lib.Load("libm.so.6"));  // a bare name is never searched for
    EXPECT_FALSE(lib.ErrorText().empty());
    ASSERT_TRUE(lib.Load(libm)) << lib.ErrorText();
    auto cosine = lib.Resolve<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(lib.Symbol("no_such_symbol_here"), nullptr);
    lib.Unload();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(lib.Load("/no/such/lib.so"));
}

TEST(Folders, PdfReaderLeavesTheTextWhenNoneIsFound)
{
    // Whether a reader is installed depends on the machine, so both outcomes are accepted and each
    // has its own check.
    std::string reader = "unchanged";
    if (GetPdfReaderPath(reader))
        EXPECT_TRUE(std::filesystem::exists(reader));
    else
        EXPECT_EQ(reader, "unchanged");
}

// The desktop's opener shows a PDF with the viewer the desktop chose.
TEST(Folders, PdfReaderIsTheDesktopsOpener)
{
    tavotest::TempDir bin;
    const std::filesystem::path opener = bin / "xdg-open";
    tavotest::WriteText(opener, "#!/bin/sh\nexit 0\n");
    // The search wants an executable file, and the folder goes to the front of PATH so that this
    // script is found before an installed opener.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* old = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old != nullptr ? old : "";
    setenv("PATH", (bin.path().string() + ":" + saved).c_str(), 1);
    std::string reader;
    const bool found = GetPdfReaderPath(reader);
    // PATH is restored before ASSERT_TRUE, which leaves the test on failure and would otherwise
    // hand the changed PATH to later tests.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(std::filesystem::path(reader), opener);
}

}  // namespace platformservices_test

namespace platformservices_test {

// Shipped data files are written where the program lies when it can; the
// data folder is seeded once from the program folder and never overwritten.
TEST(Folders, WritableDataFilesAreSeededOnceFromTheProgramFolder)
{
    tavotest::TempDir dir;
    const std::filesystem::path data = dir / "data";
    SetWritableDataFolderForTesting(data.string());
    EXPECT_EQ(GetWritableDataFolder(), data.string());
    // Lifts the override; the checks below need the normal choice of folder, and later tests would
    // inherit the setting.
    SetWritableDataFolderForTesting(std::string());

    std::string app;
    ASSERT_TRUE(GetAppDirectory(app));
    // The test's own folder is writable, so it is the folder in use.
    EXPECT_EQ(GetWritableDataFolder() + "/", app);
    EXPECT_EQ(GetWritableDataPath("x.mdb"), (std::filesystem::path(app) / "x.mdb").string());
}

}  // namespace platformservices_test
