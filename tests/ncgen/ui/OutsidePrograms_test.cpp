// The outside programs' command lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ncgen/ui/OutsidePrograms.h"

// The command number selects the program, and the given folder is put in front of its name.
TEST(OutsidePrograms, StartFromTheProgramFolderWithArgumentLists)
{
    const auto dnc = outsideprograms::OutsideProgram(20140, "/opt/tavo");
    EXPECT_EQ(dnc.program, "/opt/tavo/Zelbrin.exe");
    // The argument stays apart from the path, so a folder with blanks needs no quoting.
    EXPECT_EQ(dnc.arguments, std::vector<std::string>{"TAVOturn"});
    EXPECT_EQ(outsideprograms::OutsideProgram(20141, "/opt/tavo").program, "/opt/tavo/Gedral.exe");
    EXPECT_EQ(outsideprograms::OutsideProgram(20015, "/opt/tavo").program, "/opt/tavo/TAVOturnGpost.exe");
    EXPECT_EQ(outsideprograms::OutsideProgram(20415, "/opt/tavo").program, "/opt/tavo/Quillon");
    // A number without an outside program gives an empty path.
    EXPECT_TRUE(outsideprograms::OutsideProgram(1, "/opt/tavo").program.empty());
}
