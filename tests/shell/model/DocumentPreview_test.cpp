// The open dialog's preview of a job file: its head read into a drawing of
// its own, the part fields, and the messages of files it cannot show.
#include "shell/model/DocumentPreview.h"

#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"

#include <gtest/gtest.h>

namespace detail_DocumentPreview_test {

// Writes the head of a job file in the order the preview reads it: the kind, the layout for kinds
// above 10, the set-up, its machining locations and the drawing.
void WriteJob(const std::filesystem::path& path, unsigned kind, int lines)
{
    RegisterEntityClasses();
    RegisterContourClasses();
    platform::Archive ar;
    ar.WriteUInt32(kind);
    // Kind 11 gives layout 5, which is written and also handed to the set-up. For a kind up to 10
    // no layout is written and the set-up gets -1.
    const int layout = kind > 10 ? 5 : -1;
    if (kind > 10)
        ar.WriteInt32(layout);
    CWorkSetUp setUp;
    setUp.m_strPartName = "Shaft";
    setUp.m_strPartNumber = "P-12";
    setUp.m_strRemarks = "first\r\nsecond";
    setUp.SerializeWithVersion(ar, &layout);
    setUp.m_machiningLocations.Serialize(ar);
    CEntityList drawing;
    for (int i = 0; i < lines; ++i)
        drawing.AddLine({0.0, double(i), 0.0}, {10.0, double(i), 0.0});
    drawing.Serialize(ar);
    ar.WriteInt32(12345);  // what follows the drawing is never read
    // A failed ASSERT leaves just this helper, so the calling test goes on and fails again at its
    // own checks.
    ASSERT_FALSE(ar.SaveToFile(path.string()).Failed());
}

// Writes a file of two words, the kind and a zero, with no set-up or drawing behind them.
void WriteWord(const std::filesystem::path& path, unsigned word)
{
    platform::Archive ar;
    ar.WriteUInt32(word);
    ar.WriteUInt32(0);
    ASSERT_FALSE(ar.SaveToFile(path.string()).Failed());
}

TEST(DocumentPreviewTest, ReadsTheHeadOfAJobFileIntoItsOwnDrawing)
{
    tavotest::TempDir dir;
    WriteJob(dir / "a.tav", 11, 3);
    CEntityList drawing;
    drawing.AddLine({0, 0, 0}, {1, 1, 0});  // a drawing shown before goes
    docpreview::PreviewFields fields;
    EXPECT_EQ(docpreview::ReadPreview((dir / "a.tav").string(), drawing, fields), 0u);
    EXPECT_EQ(fields.partName, "Shaft");
    EXPECT_EQ(fields.partNumber, "P-12");
    EXPECT_EQ(fields.remarks, "first\r\nsecond");
    // Three and not four: the line added before the call has been removed.
    EXPECT_EQ(drawing.GetCount(), 3);
}

TEST(DocumentPreviewTest, FilesItCannotShowGiveTheirMessageAndKeepTheFields)
{
    tavotest::TempDir dir;
    WriteWord(dir / "old.tav", 10);
    WriteWord(dir / "old.tvt", 10);
    WriteWord(dir / "other.tav", 7);
    struct Case {
        const char* name;
        unsigned message;
    };
    // The same word 10 gives a different message for .tav and .tvt, so the extension counts too. A
    // missing file returns 0 just as a successful preview does; the kept fields and the empty
    // drawing tell the two apart.
    for (const Case& c : {Case{"old.tav", docpreview::MSG_OLD_VERSION}, Case{"old.tvt", docpreview::MSG_BAD_FORMAT},
                          Case{"other.tav", docpreview::MSG_BAD_FORMAT}, Case{"missing.tav", 0u}}) {
        CEntityList drawing;
        docpreview::PreviewFields fields{"kept", "kept", "kept"};
        EXPECT_EQ(docpreview::ReadPreview((dir / c.name).string(), drawing, fields), c.message) << c.name;
        EXPECT_EQ(fields.partName, "kept");
        EXPECT_EQ(drawing.GetCount(), 0);
    }
    // The case of the extension does not matter, and the paths need not exist.
    EXPECT_TRUE(docpreview::IsPreviewedExtension("/x/a.TAV"));
    EXPECT_TRUE(docpreview::IsPreviewedExtension("b.tvt"));
    EXPECT_FALSE(docpreview::IsPreviewedExtension("c.prg"));
}

}  // namespace detail_DocumentPreview_test
