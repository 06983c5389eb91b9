/*
 * Decides from a file's bytes alone whether it is a shared object that exports the marker
 * function. InspectCustomObjectFile opens the path through BoundedFile, checks the ELF header,
 * then loads the section headers and turns them into Section values. ReadDynamicSection gives the
 * address of the symbol table, which is matched to a section, and that section's link leads to the
 * names. Each step relies on the checks of the one before, so their order matters. Damage ends in
 * NotALibrary, while a sound file lacking the export ends in Unmarked.
 */
#include "ncgen/customobjects/CustomObjectFile.h"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace ncgen {

namespace detail_CustomObjectFile {

#if defined(__x86_64__)
constexpr unsigned kHostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kHostMachine = EM_AARCH64;
#elif defined(__riscv) && __riscv_xlen == 64
constexpr unsigned kHostMachine = EM_RISCV;
#else
#error "custom objects: unknown machine"
#endif

// Upper bounds of what a plug-in's tables may take: a larger claim is damage.
constexpr std::uint64_t kMaxTableBytes = 16u * 1024u * 1024u;
constexpr std::size_t kElfHeaderBytes = 64;
constexpr std::size_t kSectionHeaderBytes = 64;
constexpr std::size_t kSymbolBytes = 24;
constexpr std::size_t kDynamicEntryBytes = 16;

// Little-endian fields, decoded byte by byte whatever the host's order.
std::uint64_t Le(const unsigned char* p, int bytes)
{
    // Starts at the highest byte, which stands last in the file, and shifts it up as lower ones
    // join. The bytes 40 01 give 1, then 1 * 256 + 64 = 320.
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

class BoundedFile {
public:
    explicit BoundedFile(const std::string& path) : in_(path, std::ios::binary)
    {
        // size_ keeps its 0 when the path is no regular file, its size cannot be had or the stream
        // did not open. Read then refuses every request for one byte or more, so no separate open
        // check is needed.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return;
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec && in_) size_ = size;
    }
    std::uint64_t size() const { return size_; }
    // Reads exactly count bytes at offset; false when they lie outside the file.
    bool Read(std::uint64_t offset, std::uint64_t count, std::vector<unsigned char>& out)
    {
        // The offset is tested first so that size_ - offset cannot wrap below zero. With a size of
        // 100, an offset of 90 and a count of 20, 20 > 10 refuses the read; adding offset and
        // count instead could overflow on huge claimed values.
        if (offset > size_ || count > size_ - offset || count > kMaxTableBytes) return false;
        out.resize(static_cast<std::size_t>(count));
        if (count == 0) return true;
        // A short read leaves the fail bit set, and seekg would then do nothing, so the state is
        // cleared before each use.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
        return in_.gcount() == static_cast<std::streamsize>(count);
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

struct Section {
    std::uint32_t type = 0;
    std::uint32_t link = 0;
    std::uint64_t address = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t entrySize = 0;
};

// p must point at a whole 64-byte section header; the offsets are those of the 64-bit ELF layout.
// Nothing is judged here, so the callers check every value before using it.
Section SectionAt(const unsigned char* p)
{
    Section s;
    s.type = static_cast<std::uint32_t>(Le(p + 4, 4));
    s.address = Le(p + 16, 8);
    s.offset = Le(p + 24, 8);
    s.size = Le(p + 32, 8);
    s.link = static_cast<std::uint32_t>(Le(p + 40, 4));
    s.entrySize = Le(p + 56, 8);
    return s;
}

// An info byte of 0x12 splits into type 2 (a function) and binding 1 (global). An undefined
// section index means that the file only imports the name, and hidden or internal symbols cannot
// be found by a lookup from outside, so neither counts as an export.
bool IsExportedFunction(const unsigned char* symbol)
{
    const unsigned info = symbol[4];
    const unsigned other = symbol[5];
    const unsigned sectionIndex = static_cast<unsigned>(Le(symbol + 6, 2));
    const unsigned type = ELF64_ST_TYPE(info);
    const unsigned binding = ELF64_ST_BIND(info);
    const unsigned visibility = ELF64_ST_VISIBILITY(other);
    return type == STT_FUNC && (binding == STB_GLOBAL || binding == STB_WEAK) &&
           (visibility == STV_DEFAULT || visibility == STV_PROTECTED) && sectionIndex != SHN_UNDEF;
}

// What the dynamic section says of the dynamic symbols: where the loader
// finds the table and its names.
struct DynamicTables {
    std::uint64_t symbols = 0;
    std::uint64_t names = 0;
    bool hasSymbols = false;
    bool hasNames = false;
};

// Reads the one dynamic section: false when there is more than one, or it
// cannot be read.
bool ReadDynamicSection(BoundedFile& file, const std::vector<unsigned char>& table, std::uint64_t sectionCount,
                        bool& found, DynamicTables& tables)
{
    // table must hold sectionCount whole headers. A file without a dynamic section returns true
    // with found false, which the caller tells apart from damage.
    found = false;
    Section dynamic;
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        const Section s = SectionAt(table.data() + i * kSectionHeaderBytes);
        if (s.type != SHT_DYNAMIC) continue;
        if (found) return false;
        found = true;
        dynamic = s;
    }
    if (!found) return true;
    std::vector<unsigned char> entries;
    // The size must be a multiple of 16, so the loop below can read a tag and a value from each
    // entry without passing the end.
    if (dynamic.size % kDynamicEntryBytes != 0 || !file.Read(dynamic.offset, dynamic.size, entries)) return false;
    for (std::size_t at = 0; at < entries.size(); at += kDynamicEntryBytes) {
        const std::uint64_t tag = Le(entries.data() + at, 8);
        const std::uint64_t value = Le(entries.data() + at + 8, 8);
        // DT_NULL ends the list; entries behind it do not count, whatever they hold.
        if (tag == DT_NULL) break;
        if (tag == DT_SYMTAB) {
            tables.symbols = value;
            tables.hasSymbols = true;
        } else if (tag == DT_STRTAB) {
            tables.names = value;
            tables.hasNames = true;
        } else if (tag == DT_SYMENT && value != kSymbolBytes) {
            // Symbols of any other size would make the walk in steps of 24 bytes read the wrong
            // fields.
            return false;
        }
    }
    return true;
}

}  // namespace detail_CustomObjectFile

CustomObjectFileKind InspectCustomObjectFile(const std::string& path)
{
    using namespace detail_CustomObjectFile;
    BoundedFile file(path);
    std::vector<unsigned char> header;
    // An empty, missing or short file fails here, so the fixed header offsets below always lie
    // inside the buffer.
    if (!file.Read(0, kElfHeaderBytes, header)) return CustomObjectFileKind::NotALibrary;
    const unsigned char* h = header.data();
    if (std::memcmp(h, ELFMAG, SELFMAG) != 0 || h[EI_CLASS] != ELFCLASS64 || h[EI_DATA] != ELFDATA2LSB ||
        h[EI_VERSION] != EV_CURRENT || Le(h + 16, 2) != ET_DYN || Le(h + 18, 2) != kHostMachine ||
        Le(h + 58, 2) != kSectionHeaderBytes)
        return CustomObjectFileKind::NotALibrary;
    const std::uint64_t sectionTable = Le(h + 40, 8);
    // The count is a 16-bit field, so at most 65535 * 64 = 4194240 bytes are asked for. The
    // product cannot overflow and stays below kMaxTableBytes.
    const std::uint64_t sectionCount = Le(h + 60, 2);
    // 0 sections means either none or the extended numbering no plug-in needs.
    if (sectionCount == 0) return CustomObjectFileKind::NotALibrary;
    std::vector<unsigned char> table;
    if (!file.Read(sectionTable, sectionCount * kSectionHeaderBytes, table))
        return CustomObjectFileKind::NotALibrary;

    // Only the symbol table the dynamic section names is what the loader
    // looks exports up in; any other table of the file is not read.
    bool dynamic = false;
    DynamicTables tables;
    if (!ReadDynamicSection(file, table, sectionCount, dynamic, tables)) return CustomObjectFileKind::NotALibrary;
    // A shared object without dynamic symbols exports nothing.
    if (!dynamic || !tables.hasSymbols) return CustomObjectFileKind::Unmarked;
    const Section* symbols = nullptr;
    // Filled completely before a pointer into it is taken, as a later push_back could move the
    // elements and leave symbols dangling.
    std::vector<Section> all;
    all.reserve(static_cast<std::size_t>(sectionCount));
    for (std::uint64_t i = 0; i < sectionCount; ++i) all.push_back(SectionAt(table.data() + i * kSectionHeaderBytes));
    for (const Section& s : all) {
        // The dynamic section gives an address, not a file offset, so the section with the same
        // address supplies the offset and size to read.
        if (s.type == SHT_DYNSYM && s.address == tables.symbols) {
            symbols = &s;
            break;
        }
    }
    // The link is checked against the section count because it indexes the vector of sections just
    // below.
    if (symbols == nullptr || symbols->entrySize != kSymbolBytes || symbols->size % kSymbolBytes != 0 ||
        symbols->link >= sectionCount)
        return CustomObjectFileKind::NotALibrary;
    const Section& strings = all[symbols->link];
    if (strings.type != SHT_STRTAB || (tables.hasNames && strings.address != tables.names))
        return CustomObjectFileKind::NotALibrary;
    std::vector<unsigned char> symbolBytes;
    std::vector<unsigned char> names;
    if (!file.Read(symbols->offset, symbols->size, symbolBytes) || !file.Read(strings.offset, strings.size, names))
        return CustomObjectFileKind::NotALibrary;
    const std::size_t markerLength = std::strlen(kCustomObjectMarker);
    for (std::size_t at = 0; at < symbolBytes.size(); at += kSymbolBytes) {
        const unsigned char* symbol = symbolBytes.data() + at;
        const std::uint64_t name = Le(symbol, 4);
        // The name must end inside the string table with its terminating zero.
        if (name >= names.size() || names.size() - name <= markerLength) continue;
        // Comparing one byte more than the marker's length takes in the terminating zero, so a
        // longer name that only begins with the marker does not match. The marker has 22
        // characters: in a table of 100 bytes a name at 77 can still match, while one at 78 was
        // skipped above.
        if (std::memcmp(names.data() + name, kCustomObjectMarker, markerLength + 1) == 0 && IsExportedFunction(symbol))
            return CustomObjectFileKind::Marked;
    }
    return CustomObjectFileKind::Unmarked;
}

}  // namespace ncgen
