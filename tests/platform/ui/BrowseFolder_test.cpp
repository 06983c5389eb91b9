/*
 * Checks how CBrowseFolder::ConvertFilter turns a filter list separated by bars into the notation
 * of Qt's file dialogs.
 */
#include "platform/ui/BrowseFolder.h"

#include <gtest/gtest.h>

namespace browsefolder_test {

using namespace platform;

TEST(BrowseFolder, FilterBecomesTheDialogNotation)
{
    EXPECT_EQ(CBrowseFolder::ConvertFilter("Text files (*.txt)|*.txt|All files (*.*)|*.*||"),
              "Text files (*.txt);;All files (*)");
    // A name without a pattern of its own gains it in brackets, with spaces in place of the
    // semicolons.
    EXPECT_EQ(CBrowseFolder::ConvertFilter("Drawings|*.dxf;*.igs||"), "Drawings (*.dxf *.igs)");
}

}  // namespace browsefolder_test
