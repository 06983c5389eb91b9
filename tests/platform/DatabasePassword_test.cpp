/*
 * Checks which password comes back as the profile fills up: the built-in default, then the shifted
 * "Default PWD" entry, then "PWD", which wins over both. The steps must keep this order, since an
 * earlier PWD would hide the other entry.
 */
#include "platform/base/CTextShift.h"
#include "platform/services/DatabasePassword.h"
#include "platform/services/Profile.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace databasepassword_test {

using namespace platform;

TEST(DatabasePassword, ProfileCopyElseTheDefaultSetting)
{
    tavotest::TempDir dir;
    SetProfileFileForTesting((dir / "profile.ini").string());
    std::string password;
    GetDatabasePassword(password);
    EXPECT_EQ(password, "qobtx");

    const CTextShift shift(DatabasePasswordShift());
    WriteProfileString("Config", "Default PWD", shift.Shift("site default"));
    GetDatabasePassword(password);
    EXPECT_EQ(password, "site default");

    WriteProfileString("Config", "PWD", shift.Shift("s3cret"));
    EXPECT_NE(GetProfileString("Config", "PWD"), "s3cret") << "never kept in the clear";
    GetDatabasePassword(password);
    EXPECT_EQ(password, "s3cret");
    SetProfileFileForTesting(std::string());

    // The length is given because the text starts with a zero byte.
    const std::string bytes("\x00\x7f\x80\xfa\xff", 5);
    const CTextShift big(300);
    EXPECT_EQ(big.Unshift(big.Shift(bytes)), bytes);
    EXPECT_NE(big.Shift(bytes), bytes);
}

}  // namespace databasepassword_test
