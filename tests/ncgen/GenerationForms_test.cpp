#include <gtest/gtest.h>

#include "ncgen/generator/GenerationForms.h"

TEST(GenerationForms, ShortensLongPaths) {
    EXPECT_EQ(ncgen::ShortenPathText("/jobs/shaft.NC"), "/jobs/shaft.NC");
    EXPECT_EQ(ncgen::ShortenPathText("/home/someone/jobs/customer/lathe/shaft.NC"), "/home/..../shaft.NC");
    EXPECT_EQ(ncgen::ShortenPathText("/home/someone/jobs/customer/lathe/outputs"), "/home/..../outputs");
}
