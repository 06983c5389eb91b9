/*
 * Checks the lookup of font files by family name, bold and italic against the DejaVu fonts of the
 * machine, and the list of installed families. An unknown or empty family name must give an empty
 * path, not a near match.
 */
#include "curves/truetype/CFontLocator.h"

#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace font_locator_test {

TEST(TrueTypeFontLocatorTest, FindsTheFacesOfAFamily)
{
    if (!std::filesystem::exists(font_test_support::DejaVuSansPath()))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    EXPECT_EQ(CFontLocator::FindFontFile("DejaVu Sans", false, false), font_test_support::DejaVuSansPath());
    // The lower-case name must give the same file, so family names match without regard to case.
    EXPECT_EQ(CFontLocator::FindFontFile("dejavu sans", false, false), font_test_support::DejaVuSansPath());
    EXPECT_EQ(std::filesystem::path(CFontLocator::FindFontFile("DejaVu Sans", true, false)).filename(),
              "DejaVuSans-Bold.ttf");
    EXPECT_EQ(std::filesystem::path(CFontLocator::FindFontFile("DejaVu Sans Mono", true, true)).filename(),
              "DejaVuSansMono-BoldOblique.ttf");
    // No substitute is offered for a family that is not there.
    EXPECT_EQ(CFontLocator::FindFontFile("No Such Family Anywhere", false, false), "");
    EXPECT_EQ(CFontLocator::FindFontFile("", false, false), "");

    const std::vector<std::string> families = CFontLocator::ListTrueTypeFamilies();
    // The order is that of std::string, so capitals sort before small letters.
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sans"), families.end());
}

}  // namespace font_locator_test
