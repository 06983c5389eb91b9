#include <gtest/gtest.h>

#include "ncgen/generator/GenerationForms.h"

TEST(GenerationForms, ShortensLongPaths) {
    EXPECT_EQ(ncgen::ShortenPathText("/jobs/shaft.NC"), "/jobs/shaft.NC");
    EXPECT_EQ(ncgen::ShortenPathText("/home/someone/jobs/customer/lathe/shaft.NC"), "/home/..../shaft.NC");
    EXPECT_EQ(ncgen::ShortenPathText("/home/someone/jobs/customer/lathe/outputs"), "/home/..../outputs");
}

// The job's part number is its program's number when the field can hold it
// as a number; "NONE" of a new job, letters and overlong numbers give 1234.
TEST(GenerationForms, ProposedProgramNumbers)
{
    const struct {
        const char* partNumber;
        const char* proposed;
    } cases[] = {
        {"4711", "4711"}, {" 0042 ", "0042"}, {"12345678", "12345678"}, {"NONE", "1234"},
        {"", "1234"},     {"   ", "1234"},    {"123456789", "1234"},    {"SH-4711", "1234"},
        {"47 11", "1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ncgen::ProposeProgramNumber(c.partNumber), c.proposed) << "part number [" << c.partNumber << "]";
}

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
