#pragma once
// A temporary profile whose "Config"/"Temp directory" names a temporary
// working folder: the error log, the session lines and every file the
// shell writes there stay out of the build tree. Declare it before any
// view or document of the test so that it outlives them.
#include <filesystem>

#include "common/TestSupport.h"
#include "platform/base/Folders.h"
#include "platform/services/Profile.h"

class ShellTestFolders {
public:
    ShellTestFolders()
    {
        std::filesystem::create_directories(work);
        platform::SetProfileFileForTesting((dir / "profile.ini").string());
        platform::WriteProfileString("Config", "Temp directory", work.string());
        platform::SetTempDirectory(work.string());
    }
    ~ShellTestFolders()
    {
        platform::SetTempDirectory(std::string());
        platform::SetProfileFileForTesting(std::string());
    }
    ShellTestFolders(const ShellTestFolders&) = delete;
    ShellTestFolders& operator=(const ShellTestFolders&) = delete;

    tavotest::TempDir dir;
    std::filesystem::path work = dir / "work";
};
