// A custom object is told by the marker in its file's symbol table before
// anything loads it: an unmarked library's constructor never runs, and no
// damaged file is taken or crashes the reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "ncgen/customobjects/CustomObjectFile.h"
#include "ncgen/customobjects/CustomObjects.h"
#include "platform/base/MessageService.h"
#include "platform/base/SharedLibrary.h"

namespace detail_CustomObjectFile_test {

namespace fs = std::filesystem;
using ncgen::CustomObjectFileKind;

std::vector<char> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uint64_t Le(const std::vector<char>& b, std::size_t at, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

class CustomObjectFileTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("TAVO_TEST_UNMARKED_PROOF", proof.c_str(), 1); }
    void TearDown() override { unsetenv("TAVO_TEST_UNMARKED_PROOF"); }

    tavotest::TempDir dir;
    fs::path proof = dir / "constructor-ran";
    platform::ScopedRecordingMessages messages;
};

TEST_F(CustomObjectFileTest, OnlyAMarkedLibraryIsInstalledListedOrLoaded)
{
    EXPECT_EQ(ncgen::InspectCustomObjectFile(TAVO_TEST_CUSTOM_OBJECT), CustomObjectFileKind::Marked);
    EXPECT_EQ(ncgen::InspectCustomObjectFile(TAVO_TEST_UNMARKED_OBJECT), CustomObjectFileKind::Unmarked);

    const std::string program = dir.path().string();
    const fs::path text = dir / "notes.so";
    Write(text, {'h', 'e', 'l', 'l', 'o'});
    struct Case {
        std::string file;
        ncgen::InstallResult result;
        std::string message;
    };
    const Case cases[] = {
        {text.string(), ncgen::InstallResult::NotALibrary,
         "Selected file is not an OCX custom control or the file is corrupted."},
        {(dir / "missing.so").string(), ncgen::InstallResult::NotALibrary,
         "Selected file is not an OCX custom control or the file is corrupted."},
        {TAVO_TEST_UNMARKED_OBJECT, ncgen::InstallResult::NotACustomObject,
         "Selected custom object cannot be used with this application."},
        {TAVO_TEST_CUSTOM_OBJECT, ncgen::InstallResult::Installed, "Custom object has been installed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages->clear();
        EXPECT_EQ(ncgen::InstallCustomObject(c.file, program), c.result);
        ASSERT_NE(messages->last(), nullptr);
        EXPECT_EQ(messages->last()->text, c.message);
    }
    const fs::path folder = ncgen::CustomObjectFolder(program);
    EXPECT_FALSE(fs::exists(folder / fs::path(TAVO_TEST_UNMARKED_OBJECT).filename()));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".part") << "a temporary copy was left";

    // Libraries put into the folder by hand: only the marked one is loaded.
    fs::copy_file(TAVO_TEST_UNMARKED_OBJECT, folder / "unmarked.so");
    fs::copy_file(text, folder / "junk.so");
    const auto objects = ncgen::EnumerateRegisteredControls(program);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].description, "Test flange");
    std::unique_ptr<CContour> contour;
    EXPECT_EQ(ncgen::RunCustomObject({(folder / "unmarked.so").string(), "x"}, (dir / "Output.txt").string(),
                                     contour),
              0);
    EXPECT_FALSE(fs::exists(proof)) << "the unmarked library's code ran";

    // The proof is real: loading the unmarked library does leave the file.
    platform::SharedLibrary loaded;
    ASSERT_TRUE(loaded.Load((folder / "unmarked.so").string()));
    EXPECT_TRUE(fs::exists(proof));
}

TEST_F(CustomObjectFileTest, DamagedLibrariesAreRefusedWithoutCrashing)
{
    const std::vector<char> good = Bytes(TAVO_TEST_CUSTOM_OBJECT);
    ASSERT_GT(good.size(), 64u);
    const fs::path file = dir / "damaged.so";

    // Header fields that make the file no library of this machine.
    struct Patch {
        std::size_t at;
        char value;
    };
    const Patch patches[] = {{0, 0x7e}, {4, 1}, {5, 2}, {6, 0}, {16, 2}, {18, 3}, {58, 40}};
    for (const Patch& p : patches) {
        std::vector<char> bytes = good;
        bytes[p.at] = p.value;
        Write(file, bytes);
        EXPECT_EQ(ncgen::InspectCustomObjectFile(file.string()), CustomObjectFileKind::NotALibrary) << p.at;
    }

    // The section headers end the file, so every shorter file lacks some.
    ASSERT_EQ(Le(good, 40, 8) + Le(good, 60, 2) * 64, good.size());
    Write(file, good);
    for (std::size_t size = good.size(); size-- > 0;) {
        fs::resize_file(file, size);
        ASSERT_EQ(ncgen::InspectCustomObjectFile(file.string()), CustomObjectFileKind::NotALibrary) << size;
    }

    // Any single byte turned to garbage: read within bounds, whatever it says.
    Write(file, good);
    std::fstream edit(file, std::ios::binary | std::ios::in | std::ios::out);
    for (std::size_t at = 0; at < good.size(); ++at) {
        edit.seekp(static_cast<std::streamoff>(at));
        edit.put(static_cast<char>(~good[at]));
        edit.flush();
        (void)ncgen::InspectCustomObjectFile(file.string());
        edit.seekp(static_cast<std::streamoff>(at));
        edit.put(good[at]);
    }
    edit.flush();
    EXPECT_EQ(ncgen::InspectCustomObjectFile(file.string()), CustomObjectFileKind::Marked);
}

}  // namespace detail_CustomObjectFile_test
