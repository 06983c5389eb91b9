// The operation and tool defaults, their two unit lists and the defaults
// file: the file's bytes against a golden file (with its landmarks checked
// by hand), damaged files, and the file's life with the document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BytesTestSupport.h"
#include "common/ScriptedDecisions.h"
#include "common/TestSupport.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"
#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "machining/framework/defaults/CTavZezaThreadingDefaults.h"
#include "machining/framework/defaults/DefaultsFile.h"
#include "machining/framework/defaults/SaveAsDefaultRows.h"
#include "platform/base/Archive.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/Profile.h"

namespace detail_defaults_test {

namespace fs = std::filesystem;

using machiningtest::DoubleAt;
using machiningtest::IntAt;

// Builds the reference bytes in memory: factory lists created with 0 (metric) as the current unit
// system, followed by default geometry. The golden comparison, the landmarks and the damaged
// variants further down start from this one result, so a change in a factory value shows up in
// several tests at once.
std::vector<unsigned char> FactoryFile()
{
    CTavDefaultsList list;
    list.CreateFactoryDefaults(0);
    CTAVGeometryDefaults geometry;
    return DefaultsFile::Store(list, geometry);
}

fs::path GoldenPath()
{
    return tavotest::DataDir() / "machining" / "Tavo_factory.dft";
}

TEST(DefaultsFileBytes, FactoryFileMatchesTheGoldenFile)
{
    const auto bytes = FactoryFile();
    // With the variable set, the golden file is first rewritten from the present output, and the
    // comparison below then reads back what was just written. Without it, a changed byte fails the
    // test, so a deliberate format change needs one run with the variable and a look at the
    // landmarks.
    if (std::getenv("TAVO_UPDATE_GOLDEN") != nullptr) {
        fs::create_directories(GoldenPath().parent_path());
        tavotest::WriteBytes(GoldenPath(), bytes);
    }
    EXPECT_EQ(bytes, tavotest::ReadBytes(GoldenPath()));
}

// Fixed offsets work here because the records before them have a known length: 12 bytes of head,
// 21 of class name, then the first object at 33. A field inserted or widened in the base record or
// the work set-up record moves the later offsets.
TEST(DefaultsFileBytes, LandmarksOfTheFactoryFile)
{
    const auto b = FactoryFile();
    // Head: version 2, 40 metric objects, the first class record.
    const std::vector<unsigned char> head{0x02, 0x00, 0x00, 0x00, 0x28, 0x00,
                                          0xFF, 0xFF, 0x02, 0x00, 0x15, 0x00};
    // Stops the test before the fixed offsets are used on a shorter buffer; the highest of them
    // ends at 231.
    ASSERT_GT(b.size(), 300u);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), b.begin()));
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 33), "CTavWorkSetUpDefaults");
    // Base record: kind 0, reserved 1, three end-of-tool flags, five -1
    // tool values, the option and reserved 2 last.
    const std::int32_t base[] = {0, 0, 1, 1, 1, -1, -1, -1, -1, -1, 0, 0};
    // Twelve 4-byte integers take bytes 33 to 80, which is why the first field of the derived
    // class stands at 33 + 48 = 81.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(IntAt(b, 33 + 4 * i), base[i]) << "base field " << i;
    EXPECT_DOUBLE_EQ(DoubleAt(b, 81), 100.0);   // milling clearance Z
    EXPECT_EQ(IntAt(b, 113), -1);               // material id
    EXPECT_DOUBLE_EQ(DoubleAt(b, 129), 5.0);    // clearance Z
    EXPECT_DOUBLE_EQ(DoubleAt(b, 137), -200.0); // front turret X
    EXPECT_DOUBLE_EQ(DoubleAt(b, 177), 20.0);   // jaw length
    EXPECT_EQ(IntAt(b, 193), 0);                // units
    EXPECT_EQ(IntAt(b, 205), 0);                // tool mounting
    // 33 + 48 + 128: the second object brings its own class record.
    const std::vector<unsigned char> second{0xFF, 0xFF, 0x02, 0x00, 0x10, 0x00};
    // The tag FF FF announces a class not met before, followed by schema 2 and the name length
    // 0x10 = 16. These six bytes put the name at 209 + 6 = 215 and its end at 231.
    EXPECT_TRUE(std::equal(second.begin(), second.end(), b.begin() + 209));
    EXPECT_EQ(std::string(b.begin() + 215, b.begin() + 231), "CTavBoreDefaults");
    // The inch list refers to the work set-up class by index 1.
    const std::vector<unsigned char> inchHead{0x28, 0x00, 0x01, 0x80};
    auto at = std::search(b.begin() + 209, b.end(), inchHead.begin(), inchHead.end());
    ASSERT_NE(at, b.end());
    // Skips the count and the class reference. From here the offsets repeat those of the metric
    // object relative to its start at 33: clearance Z at 129 - 33 = 96 = 48 + 48, units at 193 -
    // 33 = 160 = 48 + 112.
    const std::size_t inchStart = static_cast<std::size_t>(at - b.begin()) + 4;
    EXPECT_EQ(IntAt(b, inchStart), 0);
    EXPECT_DOUBLE_EQ(DoubleAt(b, inchStart + 48), 4.0);       // inch milling clearance
    EXPECT_DOUBLE_EQ(DoubleAt(b, inchStart + 48 + 48), 1.25); // inch clearance Z
    EXPECT_EQ(IntAt(b, inchStart + 48 + 112), 1);             // inch units
    // The geometry defaults close the file: 62 bytes.
    const std::size_t g = b.size() - 62;
    EXPECT_EQ(IntAt(b, g), 1);
    EXPECT_EQ(b[g + 4], 5);
    EXPECT_EQ(std::string(b.begin() + g + 5, b.begin() + g + 10), "Arial");
    EXPECT_EQ(IntAt(b, g + 46), 12);
    EXPECT_EQ(IntAt(b, g + 54), 16711680);
}

// The constructor argument selects the unit system, 0 for metric and 1 for inch, while the kind
// stays the same: 62 for both drill objects. The checks after them pin single factory values,
// among them a depth of cut left undefined and an end of cut motion that is 1 for the plain cuts
// but 0 for the contour.
TEST(DefaultsObjects, MetricAndInchDifferOnlyInUnitValues)
{
    CTavDrillDefaults metric(0), inch(1);
    EXPECT_EQ(metric.GetKind(), 62);
    EXPECT_EQ(inch.GetKind(), 62);
    EXPECT_DOUBLE_EQ(metric.m_dSafeApproach, 2.0);
    EXPECT_DOUBLE_EQ(inch.m_dSafeApproach, 0.08);
    EXPECT_EQ(CTavZezaExternalGrooveRadialDefaults(1).m_dDepthOfCut, kUndefinedCoordinate);
    EXPECT_DOUBLE_EQ(CTavMultipassZezaDefaults(0).m_dFinishAllowanceX, 0.0);
    EXPECT_EQ(CTavMultipassFaceDefaults(1).m_nOmitUndercuts, 0);
    EXPECT_EQ(CTavPlainFaceDefaults(0).m_nEndOfCutMotion, 1);
    EXPECT_EQ(CTavPlainZezaDefaults(1).m_nEndOfCutMotion, 1);
    EXPECT_EQ(CTavContourZezaDefaults(0).m_nEndOfCutMotion, 0);
}

// Values the dialogs save were once lost with the file; schema 3 keeps them
// and a schema 2 record still reads.
TEST(DefaultsObjects, DialogValuesSurviveTheFileAndOldRecordsStillRead)
{
    CTavDefaultsList list;
    list.CreateFactoryDefaults(0);
    // The list was created with 0, so these three look-ups change the metric objects. The static
    // casts rely on the kind alone to name the class: 64, 85 and 82 must stay tied to these types.
    static_cast<CTavDeepDrillDefaults*>(list.FindDefaults(64))->m_dSafeApproach = 7.5;
    static_cast<CTavZezaThreadingDefaults*>(list.FindDefaults(85))->m_nDoNotOutputAsCycle = 1;
    static_cast<CTavZezaGrooveDefaults*>(list.FindDefaults(82))->m_nDoNotOutputAsCycle = 1;
    CTAVGeometryDefaults geometry;
    const auto bytes = DefaultsFile::Store(list, geometry);
    CTavDefaultsList read;
    CTAVGeometryDefaults readGeometry;
    ASSERT_EQ(DefaultsFile::Load(bytes, read, readGeometry), 1);
    // Selects the metric list explicitly, since the look-ups below must reach the objects that
    // were changed above.
    read.SetUnits(0);
    EXPECT_DOUBLE_EQ(static_cast<CTavDeepDrillDefaults*>(read.FindDefaults(64))->m_dSafeApproach, 7.5);
    EXPECT_EQ(static_cast<CTavZezaThreadingDefaults*>(read.FindDefaults(85))->m_nDoNotOutputAsCycle, 1);
    EXPECT_EQ(static_cast<CTavZezaGrooveDefaults*>(read.FindDefaults(82))->m_nDoNotOutputAsCycle, 1);
    // Storing what was read must give the same bytes again, which covers the fields not compared
    // one by one, the inch list and the geometry.
    EXPECT_EQ(DefaultsFile::Store(read, readGeometry), bytes);

    // One deep drill object in schema 2: 12 base ints, 3 doubles, 5 ints.
    std::vector<unsigned char> old{0x02, 0, 0, 0, 0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 21, 0};
    const std::string name = "CTavDeepDrillDefaults";
    old.insert(old.end(), name.begin(), name.end());
    CTavDeepDrillDefaults stored(1);
    stored.m_nDwellAtStartMode = 1;
    platform::Archive record;
    // Serialize is called directly rather than through WriteObject, so the record carries no class
    // header of its own; the header was put together by hand above.
    stored.CTavDefaults::Serialize(record);  // the schema 3 record ...
    auto body = record.GetBuffer();
    // The double added by schema 3 is the last field of the record, so cutting 8 bytes from the
    // end leaves the schema 2 layout.
    body.resize(body.size() - 8);           // ... without its extra double
    old.insert(old.end(), body.begin(), body.end());
    old.insert(old.end(), {0x00, 0x00});    // an empty inch list
    platform::Archive geo;
    geometry.Serialize(geo);
    old.insert(old.end(), geo.GetBuffer().begin(), geo.GetBuffer().end());
    // The list still holds the 40 objects of the first load. A size of 1 afterwards shows that a
    // load replaces the contents instead of adding to them.
    ASSERT_EQ(DefaultsFile::Load(old, read, readGeometry), 1);
    ASSERT_EQ(read.GetMetric().size(), 1u);
    const auto* deep = dynamic_cast<CTavDeepDrillDefaults*>(read.GetMetric().front().get());
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->m_nDwellAtStartMode, 1);
    // The record has no bytes for this value, so it cannot come from the file; the object has to
    // end up with 2.0 even though the record was made from an inch object.
    EXPECT_DOUBLE_EQ(deep->m_dSafeApproach, 2.0);
}

// The same kind gives a different object after SetUnits, as the safe approach shows by going from
// 2.0 to 0.08. Kinds 1 to 19 give null even on a complete list, so a caller must not assume that
// each number has defaults.
TEST(DefaultsList, LookUpByKindInTheCurrentUnitSystem)
{
    CTavDefaultsList list;
    list.CreateFactoryDefaults(0);
    EXPECT_EQ(list.GetMetric().size(), 40u);
    EXPECT_DOUBLE_EQ(static_cast<CTavDrillDefaults*>(list.FindDefaults(62))->m_dSafeApproach, 2.0);
    list.SetUnits(1);
    EXPECT_DOUBLE_EQ(static_cast<CTavDrillDefaults*>(list.FindDefaults(62))->m_dSafeApproach, 0.08);
    EXPECT_EQ(list.GetWorkSetUpDefaults()->m_nUnits, 1);
    for (int kind = 1; kind <= 19; ++kind)
        EXPECT_EQ(list.FindDefaults(kind), nullptr);
}

// A list read from an older or damaged file may lack kinds: callers get the
// factory values instead of nothing, and both lists stay alike.
TEST(SaveAsDefaultRows, LabelsAndValuesInOrderWithTheirFormats)
{
    // Each call appends two strings, label then value, to one flat vector, so five calls give ten
    // entries. Doubles are written with six decimals (0.1 becomes "0.100000"), integers plainly,
    // and the ById forms take their label from the string table.
    SaveAsDefaultRows rows;
    rows.AddDoubleValue("Jaw length", 2.0);
    rows.AddIntValue("Turret", -3);
    rows.AddDoubleValueById(25092, 0.1);
    rows.AddTextById(25092, 25421);
    rows.AddRow("", "");
    const std::vector<std::string> expected = {"Jaw length", "2.000000", "Turret", "-3",
                                               platform::LoadString(25092), "0.100000",
                                               platform::LoadString(25092), platform::LoadString(25421),
                                               "", ""};
    EXPECT_EQ(rows.GetRows(), expected);
    EXPECT_EQ(platform::LoadString(25421), "Yes");
}

TEST(DefaultsList, MissingKindsFallBackToFactoryValues)
{
    // Nothing has been created yet, so each look-up below has to supply the missing object itself.
    CTavDefaultsList list;
    EXPECT_FALSE(list.HasCurrent());
    CTavDefaults* tap = list.FindDefaults(69);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->GetKind(), 69);
    // The second look-up returns the same pointer: the fallback object is kept in the list, so a
    // change made through it is not lost at the next call.
    EXPECT_EQ(list.FindDefaults(69), tap);
    ASSERT_NE(list.GetWorkSetUpDefaults(), nullptr);
    EXPECT_EQ(list.GetMetric().size(), list.GetInch().size());
    list.SetUnits(1);
    // The inch entry for the same kind exists as well and carries the inch value, not a copy of
    // the metric one.
    EXPECT_DOUBLE_EQ(static_cast<CTavTapDefaults*>(list.FindDefaults(69))->m_dSafeApproach, 0.08);
}

// Gives each test its own folder, with the profile file in it and a "work" subfolder as the temp
// directory, where the defaults file looks up bare names. Both paths are set through free
// functions and outlive the fixture, so TearDown replaces them. Messages are recorded, which lets
// the tests check that nothing was said as well as what was said.
class DefaultsFileLife : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProfileFileForTesting((dir_ / "profile.ini").string());
        platform::SetTempDirectory((dir_ / "work").string());
        fs::create_directories(dir_ / "work");
    }
    void TearDown() override
    {
        platform::SetProfileFileForTesting("");
        platform::SetTempDirectory("");
    }
    fs::path Work(const std::string& name) const { return dir_ / "work" / name; }

    tavotest::TempDir dir_;
    platform::ScopedRecordingMessages messages_;
    CTavDefaultsList list_;
    CTAVGeometryDefaults geometry_;
    DefaultsFile file_;
};

TEST_F(DefaultsFileLife, FreshStartWritesTavoDft)
{
    // With neither a profile entry nor a file in the folder, Init creates the factory values and
    // writes them at once, without a message.
    file_.Init(list_, geometry_);
    EXPECT_EQ(file_.GetName(), "Tavo.dft");
    EXPECT_TRUE(messages_->shown().empty());
    EXPECT_EQ(tavotest::ReadBytes(Work("Tavo.dft")), tavotest::ReadBytes(GoldenPath()));
}

// A truncated file gives the built-in values, but the user's file is kept
// as a backup instead of being overwritten at the next save.
TEST_F(DefaultsFileLife, TruncatedFileIsSetAsideNotOverwritten)
{
    auto bytes = FactoryFile();
    // Half the file still has a valid head, so the damage shows up only while the objects are
    // being read.
    bytes.resize(bytes.size() / 2);
    tavotest::WriteBytes(Work("Mine.dft"), bytes);
    platform::WriteProfileString("Defaults", "Defaults file", "Mine.dft");
    platform::WriteProfileInt("Defaults", "Units", 1);
    file_.Init(list_, geometry_);
    const auto texts = messages_->texts();
    // Two messages are due: one for the switch to internal values, one naming the backup.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Unable to read defaults values from 'Mine.dft'. \nInternal default values are assigned. ");
    EXPECT_NE(texts[1].find("Mine.dft.bak"), std::string::npos);
    EXPECT_EQ(list_.GetMetric().size(), 40u);
    EXPECT_TRUE(list_.IsInch());  // the profile's units still apply
    EXPECT_EQ(tavotest::ReadBytes(Work("Mine.dft.bak")), bytes);
    // The save writes the built-in values under the user's file name. The backup must still hold
    // the damaged bytes afterwards, and the new file must load.
    EXPECT_EQ(file_.WriteOnSaveOrClose(list_, geometry_), 1);
    EXPECT_EQ(tavotest::ReadBytes(Work("Mine.dft.bak")), bytes);
    CTavDefaultsList reread;
    EXPECT_EQ(DefaultsFile::Load(tavotest::ReadBytes(Work("Mine.dft")), reread, geometry_), 1);
}

TEST_F(DefaultsFileLife, ReadFileIsRememberedAndLoadFromAnotherFolderKeepsUnits)
{
    CTavDefaultsList custom;
    custom.CreateFactoryDefaults(0);
    // 3.25 differs from the factory value 2.0, so finding it later proves that the values came
    // from this file.
    static_cast<CTavDrillDefaults*>(custom.FindDefaults(62))->m_dSafeApproach = 3.25;
    tavotest::WriteBytes(Work("Shop.dft"), DefaultsFile::Store(custom, geometry_));
    platform::WriteProfileString("Defaults", "Defaults file", "Shop.dft");
    file_.Init(list_, geometry_);
    EXPECT_TRUE(messages_->shown().empty());
    EXPECT_EQ(file_.GetName(), "Shop.dft");
    EXPECT_DOUBLE_EQ(static_cast<CTavDrillDefaults*>(list_.FindDefaults(62))->m_dSafeApproach, 3.25);

    fs::create_directories(dir_ / "other");
    // Three bytes are too few even for the 4-byte version at the head.
    tavotest::WriteBytes(dir_ / "other" / "Bad.dft", {1, 2, 3});
    // Switched to inch first, so that a failed load that reset the units would be noticed below.
    list_.SetUnits(1);
    EXPECT_EQ(file_.LoadFrom((dir_ / "other" / "Bad.dft").string(), list_, geometry_), 0);
    EXPECT_EQ(messages_->last()->text, (dir_ / "other" / "Bad.dft").string() +
                                           " is not a defaults file, or it is damaged. The defaults in use are kept.");
    // Nothing changes: the next save must not put built-in values into Shop.dft.
    EXPECT_EQ(file_.GetName(), "Shop.dft");
    EXPECT_TRUE(list_.IsInch());
    list_.SetUnits(0);
    EXPECT_DOUBLE_EQ(static_cast<CTavDrillDefaults*>(list_.FindDefaults(62))->m_dSafeApproach, 3.25);
    EXPECT_EQ(file_.WriteOnSaveOrClose(list_, geometry_), 1);
    EXPECT_EQ(tavotest::ReadBytes(Work("Shop.dft")), DefaultsFile::Store(custom, geometry_));
}

// File/Load defaults refuses what is not a defaults file, says so, and keeps
// the defaults in use: bytes without the version, a valid file with more
// after it, and a file too large to be one (refused before it is read).
TEST_F(DefaultsFileLife, LoadRefusesWhatIsNoDefaultsFileAndKeepsTheLists)
{
    list_.CreateFactoryDefaults(0);
    // Both the list and the geometry get a value that differs from the factory one. A load that
    // replaced either of them before failing would then change the stored bytes compared with
    // "mine".
    static_cast<CTavDrillDefaults*>(list_.FindDefaults(62))->m_dSafeApproach = 3.25;
    geometry_.m_nFontSize = 17;
    const auto mine = DefaultsFile::Store(list_, geometry_);
    file_.SetName("Mine.dft");

    // This one parses correctly up to the end of the geometry, so it is refused only if the reader
    // also checks that no bytes are left over.
    std::vector<unsigned char> withText = FactoryFile();
    const std::string text(1080, 'x');
    withText.insert(withText.end(), text.begin(), text.end());
    std::vector<unsigned char> version3 = FactoryFile();
    // Changes the low byte of the version, 2 to 3, and leaves the rest valid, so the version alone
    // must cause the refusal.
    version3[0] = 3;
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"zeros70.dft", std::vector<unsigned char>(70, 0)},
        {"zeros.dft", std::vector<unsigned char>(100000, 0)},
        {"text.dft", withText},
        {"version3.dft", version3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = Work(c.name);
        tavotest::WriteBytes(path, c.bytes);
        // Cleared in each round, so the count of one message below belongs to this case.
        messages_->clear();
        EXPECT_EQ(file_.LoadFrom(path.string(), list_, geometry_), 0);
        ASSERT_EQ(messages_->texts().size(), 1u);
        EXPECT_EQ(messages_->texts()[0],
                  path.string() + " is not a defaults file, or it is damaged. The defaults in use are kept.");
        EXPECT_EQ(file_.GetName(), "Mine.dft");
        EXPECT_EQ(DefaultsFile::Store(list_, geometry_), mine);
    }

    // A sparse file of 2 GB: refused by its size, nothing read.
    const fs::path huge = Work("huge.dft");
    tavotest::WriteBytes(huge, FactoryFile());
    // Growing a valid file keeps its good head, so the size is what must refuse it. 2 * 1024^3 is
    // 2147483648, one more than a signed 32-bit integer holds; the ull suffix keeps the product
    // itself from overflowing. The message must quote this size and the limit.
    fs::resize_file(huge, 2ull * 1024 * 1024 * 1024);
    messages_->clear();
    EXPECT_EQ(file_.LoadFrom(huge.string(), list_, geometry_), 0);
    ASSERT_EQ(messages_->texts().size(), 1u);
    EXPECT_NE(messages_->texts()[0].find("2147483648"), std::string::npos) << messages_->texts()[0];
    EXPECT_NE(messages_->texts()[0].find(std::to_string(DefaultsFile::kMaxFileBytes)), std::string::npos);
    EXPECT_EQ(DefaultsFile::Store(list_, geometry_), mine);

    // The file the program writes still loads.
    EXPECT_EQ(file_.LoadFrom(GoldenPath().string(), list_, geometry_), 1);
    EXPECT_EQ(file_.GetName(), "Tavo_factory.dft");
    EXPECT_EQ(DefaultsFile::Store(list_, geometry_), FactoryFile());
}

// Without a profile entry the defaults the user saved last in "Tavo.dft"
// are read, not replaced by the built-in ones.
TEST_F(DefaultsFileLife, ExistingTavoDftIsReadWithoutAProfileEntry)
{
    CTavDefaultsList custom;
    custom.CreateFactoryDefaults(0);
    static_cast<CTavDrillDefaults*>(custom.FindDefaults(62))->m_dSafeApproach = 4.5;
    const auto bytes = DefaultsFile::Store(custom, geometry_);
    tavotest::WriteBytes(Work("Tavo.dft"), bytes);
    // The second round names a file that does not exist, which must lead to "Tavo.dft" as well.
    // List and file object are new in each round, so the second cannot pass on what the first one
    // read.
    for (const char* profileName : {"", "Gone.dft"}) {
        SCOPED_TRACE(profileName);
        platform::WriteProfileString("Defaults", "Defaults file", profileName);
        CTavDefaultsList list;
        DefaultsFile file;
        file.Init(list, geometry_);
        EXPECT_TRUE(messages_->shown().empty());
        EXPECT_EQ(file.GetName(), "Tavo.dft");
        EXPECT_DOUBLE_EQ(static_cast<CTavDrillDefaults*>(list.FindDefaults(62))->m_dSafeApproach, 4.5);
        EXPECT_EQ(tavotest::ReadBytes(Work("Tavo.dft")), bytes);
        // A backup belongs to a file that could not be read; here the file was good and must be
        // left as it is.
        EXPECT_FALSE(fs::exists(Work("Tavo.dft.bak")));
    }
}

TEST_F(DefaultsFileLife, SaveAsFixesTheExtensionAndAsksBeforeOverwriting)
{
    list_.CreateFactoryDefaults(0);
    // A name without an extension gets .dft silently, while replacing a different one, as with
    // notes.txt below, is reported.
    EXPECT_EQ(file_.SaveAs(Work("plain").string(), list_, geometry_), 1);
    EXPECT_TRUE(messages_->shown().empty());
    EXPECT_TRUE(fs::exists(Work("plain.dft")));
    EXPECT_EQ(file_.SaveAs(Work("notes.txt").string(), list_, geometry_), 1);
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_NE(messages_->last()->text.find("notes.dft"), std::string::npos);
    EXPECT_TRUE(fs::exists(Work("notes.dft")));

    // An existing file is replaced only on Yes to 50140 naming it; nobody to
    // ask keeps it.
    tavotest::ScriptedDecisions user{false, true};
    const std::vector<unsigned char> kept{9};
    tavotest::WriteBytes(Work("keep.DFT"), kept);
    // No decision is passed, so the existing file stays and 0 comes back. This call uses up none
    // of the scripted answers, which the count of one question below confirms.
    EXPECT_EQ(file_.SaveAs(Work("keep.DFT").string(), list_, geometry_), 0);
    EXPECT_EQ(file_.SaveAs(Work("keep.DFT").string(), list_, geometry_, user.Decision()), 0);
    EXPECT_EQ(tavotest::ReadBytes(Work("keep.DFT")), kept);
    ASSERT_EQ(user.Asked().size(), 1u);
    EXPECT_EQ(user.Asked()[0].stringId, 50140u);
    EXPECT_NE(user.Asked()[0].text.find(Work("keep.DFT").string()), std::string::npos);
    EXPECT_EQ(user.Asked()[0].type, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(file_.SaveAs(Work("keep.DFT").string(), list_, geometry_, user.Decision()), 1);
    EXPECT_NE(tavotest::ReadBytes(Work("keep.DFT")), kept);
    EXPECT_EQ(messages_->shown().size(), 1u);  // only the changed extension was told
}

}  // namespace detail_defaults_test
