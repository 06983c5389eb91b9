// The milling form tool dialog: its field checks by control id, the shape
// files of the folder, the class it returns and "Show tool".
#include <gtest/gtest.h>

#include <fstream>

#include "common/TestSupport.h"
#include "platform/base/MessageService.h"
#include "tools/model/form/CToolForm.h"
#include "tools/selection/ui/CFormMillDlg.h"
#include "tools/selection/ui/CToolPictureWnd.h"
#include "tools/selection/ui/CToolShapeDlg.h"

namespace detail_formMillDlgTest {

// Both tests call this after InitDialog, so these texts replace whatever the dialog put in the
// fields when it opened.
void Fill(CFormMillDlg& dlg, const char* diameter, const char* cutting, const char* holder,
          const char* teeth)
{
    dlg.SetDlgItemText(5126, diameter);
    dlg.SetDlgItemText(7087, cutting);
    dlg.SetDlgItemText(6701, holder);
    dlg.SetDlgItemText(7118, teeth);
}

}  // namespace detail_formMillDlgTest

TEST(FormMillDialog, FieldChecksInTheirOrder)
{
    tavotest::TempDir dir;
    std::ofstream(dir.path() / "cutter.ft") << "\n";
    std::ofstream(dir.path() / "two.dots.ft") << "\n";
    std::ofstream(dir.path() / "notes.txt") << "\n";
    platform::ScopedRecordingMessages messages;
    struct Case {
        const char *diameter, *cutting, *holder, *teeth;
        const char* message;
    };
    // The values sit on the edges of the checks: with a cutting length of 10, a holder length of
    // 9.99999 is refused and 10 passes, so equal lengths are allowed. For the teeth, 0 and 1000
    // are refused and 999 passes. A null message marks the row that OK must accept.
    const Case cases[] = {
        {"", "10", "20", "4", "Invalid diameter"},
        {"12", "10", "9.99999", "4", "Length from holder face must be more than flute length"},
        {"12", "10", "10", "0", "Number of teeth invalid "},
        {"12", "10", "10", "1000", "Number of teeth invalid "},
        {"12", "10", "10", "999", nullptr},
    };
    for (const Case& c : cases) {
        CFormMillDlg dlg;
        dlg.m_strShapeFolder = dir.path().string();
        // The case differs from the file on purpose: the name must still find cutter.ft, and after
        // OK it comes back in the folder's spelling.
        dlg.m_strShapeFileName = "CUTTER";
        dlg.InitDialog();
        // Three files lie in the folder, but notes.txt is not listed. Only the last extension is
        // dropped, so two.dots.ft shows as "two.dots".
        EXPECT_EQ(dlg.GetCount(5774), 2);
        EXPECT_EQ(dlg.GetItemText(5774, 1), "two.dots");
        // Drops anything reported while opening, so that last() below can only come from OK.
        messages->clear();
        detail_formMillDlgTest::Fill(dlg, c.diameter, c.cutting, c.holder, c.teeth);
        // PressButton returns true for a refused OK as well; IsEnded tells the two outcomes apart.
        ASSERT_TRUE(dlg.PressButton(platform::IDOK));
        if (c.message == nullptr) {
            EXPECT_TRUE(dlg.IsEnded());
            // No class given: the first class of the list, code 1.
            EXPECT_EQ(dlg.m_nFormToolClass, 1);
            EXPECT_EQ(dlg.m_strShapeFileName, "cutter");
            EXPECT_EQ(dlg.m_nNumberOfTeeth, 999);
        } else {
            EXPECT_FALSE(dlg.IsEnded());
            ASSERT_NE(messages->last(), nullptr);
            EXPECT_EQ(messages->last()->text, c.message);
        }
    }
}

TEST(FormMillDialog, LockedClassAndShapeAndShowTool)
{
    tavotest::TempDir dir;
    std::ofstream(dir.path() / "cutter.ft") << "\n";
    platform::ScopedRecordingMessages messages;
    CFormMillDlg dlg;
    dlg.m_strShapeFolder = dir.path().string();
    dlg.m_strShapeFileName = "cutter";
    dlg.m_nFormToolClass = 13;
    dlg.m_nClassGiven = 1;
    dlg.m_nMode = 2;
    dlg.m_strCaption = "Modify form tool";
    dlg.InitDialog();
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5769));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(5774));
    EXPECT_EQ(dlg.GetItemText(5769, dlg.GetCurSel(5769)), "End mill");
    detail_formMillDlgTest::Fill(dlg, "12", "10", "30", "4");
    bool shown = false;
    // Stands in for running the shape dialog and answers OK at once. The tool must already be in
    // the picture when this is called.
    dlg.m_runToolShape = [&](CToolShapeDlg& shape) {
        shown = shape.Picture().GetTool() != nullptr;
        return platform::IDOK;
    };
    ASSERT_TRUE(dlg.PressButton(5744));
    EXPECT_TRUE(shown);
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    // The given class survives OK, where the test above falls back to 1.
    EXPECT_EQ(dlg.m_nFormToolClass, 13);
    std::string name = "a.b.ft";
    // Works in place and cuts at the last dot only; a name without a dot stays as it is.
    CFormMillDlg::RemoveExtension(name);
    EXPECT_EQ(name, "a.b");
    name = "plain";
    CFormMillDlg::RemoveExtension(name);
    EXPECT_EQ(name, "plain");
}
