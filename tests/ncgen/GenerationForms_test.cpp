/*
 * Checks two pure text helpers: one shortens a path for display, the other proposes a program's
 * folder and name from the job's path, the machine's extension and the output folder.
 */
#include <gtest/gtest.h>

#include "ncgen/generator/GenerationForms.h"

TEST(GenerationForms, ShortensLongPaths) {
    EXPECT_EQ(ncgen::ShortenPathText("/jobs/shaft.NC"), "/jobs/shaft.NC");
    // The first folder and the last part stay, and what lies between becomes four points.
    EXPECT_EQ(ncgen::ShortenPathText("/home/someone/jobs/customer/lathe/shaft.NC"), "/home/..../shaft.NC");
    EXPECT_EQ(ncgen::ShortenPathText("/home/someone/jobs/customer/lathe/outputs"), "/home/..../outputs");
}

// An output folder wins over the job's own, and the current folder serves when neither is known. A
// point in a folder name, as in /a.b/part, starts no extension, and an extension given as .nc gets
// no second point.
TEST(GenerationForms, ProposedProgramNames)
{
    struct Case {
        const char* path;
        const char* output;
        const char* extension;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/jobs/shaft.tav", "", "NC", "/jobs", "shaft.NC"},
        {"/jobs/shaft.tav", "/out", "NC", "/out", "shaft.NC"},
        {"/a.b/part", "", "NC", "/a.b", "part.NC"},
        {"shaft.tav", "", "NC", "/cwd", "shaft.NC"},
        {"C:\\Jobs\\shaft.tav", "", "NC", "C:\\Jobs", "shaft.NC"},
        {"", "", "NC", "/cwd", "Untitled.NC"},
        {"", "/out", "NC", "/out", "Untitled.NC"},
        // A machine without an extension: no trailing point.
        {"", "", "", "/cwd", "Untitled"},
        {"/jobs/shaft.tav", "", "", "/jobs", "shaft"},
        {"/jobs/shaft.tav", "", ".nc", "/jobs", "shaft.nc"},
    };
    for (const Case& c : cases) {
        const ncgen::ProgramName p = ncgen::ProposeProgramName(c.path, c.extension, c.output, "/cwd");
        EXPECT_EQ(p.folder, c.folder) << c.path << " " << c.extension;
        EXPECT_EQ(p.name, c.name) << c.path << " " << c.extension;
    }
}
