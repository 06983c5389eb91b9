#include <gtest/gtest.h>

#include "ncgen/generator/GenerationForms.h"

TEST(GenerationForms, ShortensLongPathsAndProposesProgramNames) {
    EXPECT_EQ(ncgen::ShortenPathText("/jobs/shaft.NC"), "/jobs/shaft.NC");
    EXPECT_EQ(ncgen::ShortenPathText("/home/someone/jobs/customer/lathe/shaft.NC"), "/home/..../shaft.NC");
    EXPECT_EQ(ncgen::ShortenPathText("/home/someone/jobs/customer/lathe/outputs"), "/home/..../outputs");
    EXPECT_EQ(ncgen::ProposedProgramFileName("/jobs/shaft.tav", "NC"), "shaft.NC");
    EXPECT_EQ(ncgen::ProposedProgramFileName("", "NC"), "Untitled.NC");
}
