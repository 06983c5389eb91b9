// A custom object is told by the marker in its file's symbol table before
// anything loads it: an unmarked library's constructor never runs, and no
// damaged file is taken or crashes the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// Reads the whole file as raw chars. A file that cannot be opened gives an empty vector, because
// the stream iterator then equals the end iterator at once.
std::vector<char> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file whole, so a shorter write leaves no tail of an earlier one. The stream closes
// on return, which puts the bytes on disk before a check opens the path.
void Write(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads a little-endian number from its highest byte down: bytes 34 12 give 0x12, then 0x1234. The
// cast to unsigned char keeps a byte of 0x80 or more from spreading its sign over the upper bits.
// There is no bounds check, so at + bytes must lie within b.
std::uint64_t Le(const std::vector<char>& b, std::size_t at, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The inverse of Le: 11 in four bytes becomes 0B 00 00 00. It overwrites bytes that must already
// be there, and drops any bits of v above the given width.
void PutLe(std::vector<char>& b, std::size_t at, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The section header at index i of an ELF file's bytes.
std::size_t SectionHeader(const std::vector<char>& b, std::uint64_t i) { return Le(b, 40, 8) + i * 64; }

// Copies a section's content by the file offset at +24 and the size at +32 of its 64-byte header.
// Both are taken as they stand, so this is for intact libraries only.
std::vector<char> SectionBytes(const std::vector<char>& b, std::uint64_t i)
{
    const std::size_t at = SectionHeader(b, i);
    const auto offset = static_cast<std::ptrdiff_t>(Le(b, at + 24, 8));
    const auto size = static_cast<std::ptrdiff_t>(Le(b, at + 32, 8));
    return {b.begin() + offset, b.begin() + offset + size};
}

// Returns the first section of the type. 0 can stand for "not found" because ELF reserves section
// 0 as an empty entry.
std::uint64_t FindSection(const std::vector<char>& b, std::uint32_t type)
{
    for (std::uint64_t i = 0; i < Le(b, 60, 2); ++i)
        if (Le(b, SectionHeader(b, i) + 4, 4) == type) return i;
    return 0;
}

// The unmarked library's constructor leaves a file at the path in the environment variable, so
// that file's existence tells whether its code ran. Each test gets a new fixture and so starts
// without the file.
class CustomObjectFileTest : public ::testing::Test {
protected:
    // Set before the test body, since a library's constructor runs inside the load itself and
    // could not be told the path later.
    void SetUp() override { setenv("TAVO_TEST_UNMARKED_PROOF", proof.c_str(), 1); }
    void TearDown() override { unsetenv("TAVO_TEST_UNMARKED_PROOF"); }

    tavotest::TempDir dir;
    // Must stay below dir: members are initialised in the order they are declared, and this one is
    // built from dir.
    fs::path proof = dir / "constructor-ran";
    platform::ScopedRecordingMessages messages;
};

TEST_F(CustomObjectFileTest, OnlyAMarkedLibraryIsInstalledListedOrLoaded)
{
    EXPECT_EQ(ncgen::InspectCustomObjectFile(TAVO_TEST_CUSTOM_OBJECT), CustomObjectFileKind::Marked);
    EXPECT_EQ(ncgen::InspectCustomObjectFile(TAVO_TEST_UNMARKED_OBJECT), CustomObjectFileKind::Unmarked);

    const std::string program = dir.path().string();
    const fs::path text = dir / "notes.so";
    // Five bytes under a library's extension: the content has to decide, not the name.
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
        // With the list emptied, last() can only be this install's message, and an install that
        // says nothing fails the null check below.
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
    // The folder now holds the installed library, unmarked.so and junk.so, so a count of one means
    // that both strays were passed over.
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].description, "Test flange");
    std::unique_ptr<CContour> contour;
    // Naming the file directly goes round the listing, so running an object has to refuse an
    // unmarked library by itself.
    EXPECT_EQ(ncgen::RunCustomObject({(folder / "unmarked.so").string(), "x"}, (dir / "Output.txt").string(),
                                     contour),
              0);
    // Has to come before the deliberate load below, which creates this very file.
    EXPECT_FALSE(fs::exists(proof)) << "the unmarked library's code ran";

    // The proof is real: loading the unmarked library does leave the file.
    platform::SharedLibrary loaded;
    // Without this control the check above would also pass if the library could never write its
    // proof.
    ASSERT_TRUE(loaded.Load((folder / "unmarked.so").string()));
    EXPECT_TRUE(fs::exists(proof));
}

TEST_F(CustomObjectFileTest, DamagedLibrariesAreRefusedWithoutCrashing)
{
    const std::vector<char> good = Bytes(TAVO_TEST_CUSTOM_OBJECT);
    // 64 bytes is the size of a 64-bit ELF header, and the patches and reads below go to fixed
    // offsets inside it.
    ASSERT_GT(good.size(), 64u);
    const fs::path file = dir / "damaged.so";

    // Header fields that make the file no library of this machine.
    struct Patch {
        std::size_t at;
        char value;
    };
    // In ELF terms, one field each: the magic, a 32-bit class, big-endian data, version 0, an
    // executable instead of a shared object, another machine, and section headers of 40 bytes
    // instead of 64.
    const Patch patches[] = {{0, 0x7e}, {4, 1}, {5, 2}, {6, 0}, {16, 2}, {18, 3}, {58, 40}};
    for (const Patch& p : patches) {
        // A new copy for each patch, so that one wrong field alone has to cause the refusal.
        std::vector<char> bytes = good;
        bytes[p.at] = p.value;
        Write(file, bytes);
        EXPECT_EQ(ncgen::InspectCustomObjectFile(file.string()), CustomObjectFileKind::NotALibrary) << p.at;
    }

    // The section headers end the file, so every shorter file lacks some.
    ASSERT_EQ(Le(good, 40, 8) + Le(good, 60, 2) * 64, good.size());
    Write(file, good);
    // The test comes before the decrement, so the sizes run from good.size() - 1 down to 0, the
    // empty file included. Each step only cuts one byte off the file already there.
    for (std::size_t size = good.size(); size-- > 0;) {
        fs::resize_file(file, size);
        ASSERT_EQ(ncgen::InspectCustomObjectFile(file.string()), CustomObjectFileKind::NotALibrary) << size;
    }

    // Any single byte turned to garbage: read within bounds, whatever it says.
    Write(file, good);
    // Opened for both reading and writing, which keeps the content; an output stream alone would
    // empty the file.
    std::fstream edit(file, std::ios::binary | std::ios::in | std::ios::out);
    for (std::size_t at = 0; at < good.size(); ++at) {
        edit.seekp(static_cast<std::streamoff>(at));
        // Inverting all eight bits makes the byte differ from the original whatever it was: 0x00
        // becomes 0xFF. The verdict is ignored, since a change in a place the check does not read
        // may leave the library marked.
        edit.put(static_cast<char>(~good[at]));
        // The check opens the file by its path, so a byte still in this stream's buffer would go
        // untested.
        edit.flush();
        (void)ncgen::InspectCustomObjectFile(file.string());
        // The put moved the position on by one, so it is set back before the good byte is
        // restored.
        edit.seekp(static_cast<std::streamoff>(at));
        edit.put(good[at]);
    }
    edit.flush();
    // Shows that every byte was restored, so each round damaged one byte and no more.
    EXPECT_EQ(ncgen::InspectCustomObjectFile(file.string()), CustomObjectFileKind::Marked);
}

// The unmarked library given 1500 more dynamic symbol tables that all hold
// the marker, none of them the one its dynamic section names: the loader
// never looks in them, and neither does the check (which once read every
// one of them in full).
TEST_F(CustomObjectFileTest, OnlyTheSymbolTableTheDynamicSectionNamesIsRead)
{
    std::vector<char> bytes = Bytes(TAVO_TEST_UNMARKED_OBJECT);
    const std::vector<char> marked = Bytes(TAVO_TEST_CUSTOM_OBJECT);
    const std::uint64_t markedSymbols = FindSection(marked, 11);  // SHT_DYNSYM
    ASSERT_NE(markedSymbols, 0u);
    const std::vector<char> symbols = SectionBytes(marked, markedSymbols);
    // The field at +40 links a symbol table to the string table that its name offsets count from.
    // The marker's name can be read only if both are carried over.
    const std::vector<char> names = SectionBytes(marked, Le(marked, SectionHeader(marked, markedSymbols) + 40, 4));
    const std::uint64_t count = Le(bytes, 60, 2);
    const std::vector<char> sections(bytes.begin() + static_cast<std::ptrdiff_t>(SectionHeader(bytes, 0)),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(SectionHeader(bytes, count)));
    // Pads to a multiple of 8 before adding: 13 bytes grow to 16, and 16 is returned. Callers keep
    // offsets rather than iterators, which the growing vector would invalidate.
    const auto append = [&bytes](const std::vector<char>& part) {
        bytes.resize((bytes.size() + 7) / 8 * 8, 0);
        const std::size_t at = bytes.size();
        bytes.insert(bytes.end(), part.begin(), part.end());
        return at;
    };
    const std::size_t symbolsAt = append(symbols);
    const std::size_t namesAt = append(names);
    // The copied header table goes last, because the new headers must follow it without a gap to
    // count as part of the same table.
    const std::size_t tableAt = append(sections);
    std::vector<char> extra(64, 0);
    PutLe(extra, 4, 3, 4);  // SHT_STRTAB
    PutLe(extra, 24, namesAt, 8);
    PutLe(extra, 32, names.size(), 8);
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    std::fill(extra.begin(), extra.end(), 0);
    PutLe(extra, 4, 11, 4);  // SHT_DYNSYM
    // An address that the library's dynamic section does not name, which is what sets these tables
    // apart from the real one.
    PutLe(extra, 16, 0x7fff0000, 8);
    PutLe(extra, 24, symbolsAt, 8);
    PutLe(extra, 32, symbols.size(), 8);
    // The string table header was added right after the count old ones, so its index is count.
    PutLe(extra, 40, count, 4);
    PutLe(extra, 56, 24, 8);
    const int tables = 1500;
    for (int i = 0; i < tables; ++i) bytes.insert(bytes.end(), extra.begin(), extra.end());
    // Only the header is pointed at the longer table. The old one stays in place unused, so no
    // existing offset moves.
    PutLe(bytes, 40, tableAt, 8);
    // The count field has two bytes: 30 old sections, for example, would give 30 + 1 + 1500 =
    // 1531.
    PutLe(bytes, 60, count + 1 + tables, 2);
    const fs::path file = dir / "many-tables.so";
    Write(file, bytes);
    EXPECT_EQ(ncgen::InspectCustomObjectFile(file.string()), CustomObjectFileKind::Unmarked);
}

}  // namespace detail_CustomObjectFile_test
