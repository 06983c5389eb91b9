// The machine data file: binary, little-endian, packed; written field by field.
#include "machinedata/model/MachineData.h"
#include "platform/base/AtomicFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace detail_file {

// Converts a CMachineData to and from its binary file image, and moves that image to and from
// disk. Saving prepares a copy, then ByteWriter emits the header, five counted lists and seven
// multi-block records in a fixed order. Loading has ByteReader take the same fields in the same
// order, with shorter grooving and finishing records in older versions. The reader checks no
// bounds itself, so ParseInto and ReadList compare sizes before records are read. Parsing fills a
// copy that replaces the object only on success. These sizes must equal the bytes the matching
// read and write functions handle.
constexpr std::size_t kHeaderSize = 212;
// 4 + 10 + 2 + 4 + 4 bytes. ReadList multiplies this by the stored count, so a field added to the
// record needs a new size here too.
constexpr std::size_t kGMCodeSize = 24;
constexpr std::size_t kNCWordSize = 80;
constexpr std::size_t kDrillCycleSize = 640;
constexpr std::size_t kZezaCycleSize = 288;
// Grooving record of versions 1 and 2: 32 bytes before the words, five words of 80 and a 16-byte
// tail, 32 + 400 + 16 = 448.
constexpr std::size_t kOldGroovingSize = 448;
constexpr std::size_t kOldFinishingSize = 208;

class ByteWriter {
public:
    std::vector<unsigned char> bytes;

    // Emits the low `width` bytes, lowest first, by shifting, so the result does not depend on the
    // byte order of the host: 0x12345678 with width 4 becomes 78 56 34 12.
    void U(uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
    }
    void I32(int32_t v) { U(static_cast<uint32_t>(v), 4); }
    void I16(int16_t v) { U(static_cast<uint16_t>(v), 2); }
    void Zero(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
    void Char(char c) { bytes.push_back(static_cast<unsigned char>(c)); }
    void Double(double d)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        U(bits, 8);
    }
    // A fixed text field of `width` bytes: the text up to its zero, at most
    // width-1 characters, then zeros.
    void Text(const char* field, std::size_t fieldSize, std::size_t width)
    {
        std::size_t len = 0;
        // The `len + 1` keeps room for one zero: a width of 12 stores at most 11 characters, and
        // longer text is cut.
        while (len < fieldSize && len + 1 < width && field[len] != '\0')
            ++len;
        bytes.insert(bytes.end(), field, field + len);
        Zero(width - len);
    }
};

// A cursor over bytes it does not own; the buffer must outlive it. Reads and Skip move the
// position unchecked, so the caller must first prove with Has or Left that the bytes are there.
// Once the position passed the end, Left would wrap to a huge number.
class ByteReader {
public:
    ByteReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Left() const { return size_ - pos_; }
    std::size_t Pos() const { return pos_; }
    bool Has(std::size_t n) const { return n <= Left(); }

    uint64_t U(int width)
    {
        uint64_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += width;
        return v;
    }
    // Narrowing to 32 unsigned bits first restores the sign: FF FF FF FF is read as 4294967295 and
    // becomes -1.
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(U(4))); }
    int16_t I16() { return static_cast<int16_t>(static_cast<uint16_t>(U(2))); }
    char Char() { return static_cast<char>(data_[pos_++]); }
    void Skip(std::size_t n) { pos_ += n; }
    double Double()
    {
        const uint64_t bits = U(8);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // Reads `width` bytes into a text field: kept up to the first zero (at
    // most width-1 and fieldSize-1 characters, as the writer would store
    // them), the rest of the field zero.
    void Text(char* field, std::size_t fieldSize, std::size_t width)
    {
        std::memset(field, 0, fieldSize);
        std::size_t len = 0;
        while (len + 1 < width && len + 1 < fieldSize && data_[pos_ + len] != 0)
            ++len;
        std::memcpy(field, data_ + pos_, len);
        // Moves on by the full width, however short the text was, so the next field starts at its
        // fixed place.
        pos_ += width;
    }
    void Raw(char* out, std::size_t n)
    {
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// ---- records -----------------------------------------------------------------

void WriteWord(ByteWriter& w, const ncword_record& r)
{
    w.I32(r.supported);
    w.Text(r.address, sizeof r.address, 12);
    w.I32(r.digitsBeforeMetric);
    w.I32(r.digitsBeforeInch);
    w.I32(r.digitsAfterMetric);
    w.I32(r.digitsAfterInch);
    w.Double(r.minimumMetric);
    w.Double(r.minimumInch);
    w.Double(r.maximumMetric);
    w.Double(r.maximumInch);
    w.Double(r.factor);
    w.I16(r.formatType);
    w.Zero(2);
    w.I32(r.id);
}

void ReadWord(ByteReader& in, ncword_record& r)
{
    // Clears the whole record first, so a slot read again keeps nothing of its old value; the two
    // skipped bytes leave `reserved` at zero.
    r = ncword_record{};
    r.supported = in.I32();
    in.Text(r.address, sizeof r.address, 12);
    r.digitsBeforeMetric = in.I32();
    r.digitsBeforeInch = in.I32();
    r.digitsAfterMetric = in.I32();
    r.digitsAfterInch = in.I32();
    r.minimumMetric = in.Double();
    r.minimumInch = in.Double();
    r.maximumMetric = in.Double();
    r.maximumInch = in.Double();
    r.factor = in.Double();
    r.formatType = in.I16();
    in.Skip(2);
    r.id = in.I32();
}

void WriteGMCode(ByteWriter& w, const gmcode_record& r)
{
    w.I32(r.supported);
    w.Text(r.code, sizeof r.code, 10);
    w.I16(r.modal);
    w.I32(r.group);
    w.I32(r.id);
}

void ReadGMCode(ByteReader& in, gmcode_record& r)
{
    r = gmcode_record{};
    r.supported = in.I32();
    in.Text(r.code, sizeof r.code, 10);
    r.modal = in.I16();
    r.group = in.I32();
    r.id = in.I32();
}

// 56 bytes up to the words, 7 * 80 = 560 for the words and 24 after them give the 640 of
// kDrillCycleSize. Reserved fields are written as zeros, whatever the record holds.
void WriteDrillCycle(ByteWriter& w, const drillcycle_record& r)
{
    w.I32(r.supported);
    w.Zero(4);
    w.Text(r.code, sizeof r.code, 48);
    for (const ncword_record& word : r.words)
        WriteWord(w, word);
    w.I32(r.finalDepthMode);
    w.I32(r.currentPosition);
    w.I16(r.modal);
    w.Zero(2);
    w.I32(r.group);
    w.I32(r.id);
    w.Zero(4);
}

void ReadDrillCycle(ByteReader& in, drillcycle_record& r)
{
    r = drillcycle_record{};
    r.supported = in.I32();
    in.Skip(4);
    in.Text(r.code, sizeof r.code, 48);
    for (ncword_record& word : r.words)
        ReadWord(in, word);
    r.finalDepthMode = in.I32();
    r.currentPosition = in.I32();
    r.modal = in.I16();
    in.Skip(2);
    r.group = in.I32();
    r.id = in.I32();
    in.Skip(4);
    // Peck drilling, deep drilling and reaming keep their dwell in the fourth slot.
    if (r.id == mdid::D_PECK_DRILLING || r.id == mdid::D_DEEP_DRILLING || r.id == mdid::D_REAMING)
        r.words[DrillWordSlot(mdid::DW_DWELL)].id = mdid::DW_DWELL;
}

void WriteZezaCycle(ByteWriter& w, const turncycle_record& r)
{
    w.I32(r.supported);
    w.Zero(4);
    w.Text(r.code, sizeof r.code, 24);
    for (const ncword_record& word : r.words)
        WriteWord(w, word);
    w.I16(r.modal);
    w.Zero(2);
    w.I32(r.group);
    w.I32(r.id);
    w.Zero(4);
}

void ReadZezaCycle(ByteReader& in, turncycle_record& r)
{
    r = turncycle_record{};
    r.supported = in.I32();
    in.Skip(4);
    in.Text(r.code, sizeof r.code, 24);
    for (ncword_record& word : r.words)
        ReadWord(in, word);
    r.modal = in.I16();
    in.Skip(2);
    r.group = in.I32();
    r.id = in.I32();
    in.Skip(4);
}

// The cycle id a file position stands for (the record's own id field may say otherwise).
const int kMultiBlockFileIds[7] = {207, 208, 210, 209, 211, 212, 213};

// 16 bytes. The id written is the record's own, which may differ from the one its file position
// implies.
void WriteMultiBlockTail(ByteWriter& w, const multiblockcycle_record& r)
{
    w.I16(r.modal);
    w.Zero(2);
    w.I32(r.group);
    w.I32(r.id);
    w.Zero(4);
}

// fileId, not r.id, picks the layout and the number of slots, because a reader knows only the
// position of the record. Positions 2 and 3 hold ids 210 and 209, so they are not in numeric
// order.
void WriteMultiBlock(ByteWriter& w, const multiblockcycle_record& r, int fileId)
{
    w.I32(r.supported);
    // Both branches fill 32 bytes before the words: 4 + 4 + 24 here, 4 + 4 + 4 + 20 in the other.
    // The finishing record has no place for multipleBlocks, so reading it back leaves that member
    // unchanged.
    if (fileId == mdid::Z_FINISHING) {
        w.Zero(4);
        w.Text(r.code, sizeof r.code, 24);
    } else {
        w.I32(r.multipleBlocks);
        w.Zero(4);
        w.Text(r.code, sizeof r.code, 20);
    }
    // Slots past the cycle's own count exist only in memory and are not saved.
    for (int slot = 0; slot < MultiBlockSlotCount(fileId); ++slot)
        WriteWord(w, r.words[slot]);
    WriteMultiBlockTail(w, r);
}

void ReadMultiBlockTail(ByteReader& in, multiblockcycle_record& r)
{
    r.modal = in.I16();
    in.Skip(2);
    r.group = in.I32();
    r.id = in.I32();
    in.Skip(4);
}

// Reads `slots` word slots over the first slots of r; the other slots keep
// what r held (an older format has fewer slots).
void ReadMultiBlock(ByteReader& in, multiblockcycle_record& r, int fileId, int slots)
{
    // Unlike the list records, r is not cleared first; that is what lets unread slots keep their
    // values.
    r.supported = in.I32();
    if (fileId == mdid::Z_FINISHING) {
        in.Skip(4);
        in.Text(r.code, sizeof r.code, 24);
    } else {
        r.multipleBlocks = in.I32();
        in.Skip(4);
        in.Text(r.code, sizeof r.code, 20);
    }
    for (int slot = 0; slot < slots; ++slot)
        ReadWord(in, r.words[slot]);
    ReadMultiBlockTail(in, r);
}

// The 208-byte finishing record of version 1: the first 20 bytes of the code
// come from the file, the last four keep the code bytes held before.
void ReadOldFinishing(ByteReader& in, multiblockcycle_record& r)
{
    r.supported = in.I32();
    in.Skip(4);
    char code[24];
    // Starts from the code held now, so that bytes 20 to 22 survive when Raw overwrites the first
    // 20.
    std::memcpy(code, r.code, sizeof code);
    in.Raw(code, 20);
    in.Skip(4);
    code[23] = '\0';
    // Get stops at the first zero, so the old bytes show only when all 20 bytes from the file are
    // non-zero. A short code such as G70, followed by zeros, comes out as just G70.
    mdtext::Set(r.code, mdtext::Get(code));
    // This version stored two words; slots 2 and 3 keep what r held.
    ReadWord(in, r.words[0]);
    ReadWord(in, r.words[1]);
    ReadMultiBlockTail(in, r);
}

// ---- header ----------------------------------------------------------------

void WriteHeader(ByteWriter& w, const CMachineData& md)
{
    w.I32(md.m_nVersion);
    w.I16(md.m_nMachineKind);
    w.Text(md.m_szMachineName, sizeof md.m_szMachineName, 50);
    w.Text(md.m_szControllerName, sizeof md.m_szControllerName, 50);
    w.Double(md.m_dToolChangeX);
    w.Double(md.m_dToolChangeY);
    w.Double(md.m_dToolChangeZ);
    w.Double(md.m_dRapidRateMetric);
    w.Double(md.m_dRapidRateInch);
    w.Char(md.m_cDecimalPoint);
    w.Char(md.m_cCommentStart);
    w.Char(md.m_cCommentEnd);
    w.Text(md.m_szEndOfBlock, sizeof md.m_szEndOfBlock, 30);
    w.Char(md.m_cBlockSkip);
    w.I32(md.m_nNumberOfTools);
    w.I32(md.m_nDiameterOffsets);
    w.I32(md.m_nLengthOffsets);
    w.I32(md.m_nLinesToSkip);
    w.I32(md.m_nReserved);
    w.I32(md.m_nCentreMode);
    w.I32(md.m_nNegativeRadiusRule);
    w.I32(md.m_nCentreSign);
}

// The header has the same 212 bytes in each accepted version, so it can be read before the version
// is known to be valid. The field order must mirror WriteHeader.
void ReadHeader(ByteReader& in, CMachineData& md)
{
    md.m_nVersion = in.I32();
    md.m_nMachineKind = in.I16();
    in.Text(md.m_szMachineName, sizeof md.m_szMachineName, 50);
    in.Text(md.m_szControllerName, sizeof md.m_szControllerName, 50);
    md.m_dToolChangeX = in.Double();
    md.m_dToolChangeY = in.Double();
    md.m_dToolChangeZ = in.Double();
    md.m_dRapidRateMetric = in.Double();
    md.m_dRapidRateInch = in.Double();
    md.m_cDecimalPoint = in.Char();
    md.m_cCommentStart = in.Char();
    md.m_cCommentEnd = in.Char();
    in.Text(md.m_szEndOfBlock, sizeof md.m_szEndOfBlock, 30);
    md.m_cBlockSkip = in.Char();
    md.m_nNumberOfTools = in.I32();
    md.m_nDiameterOffsets = in.I32();
    md.m_nLengthOffsets = in.I32();
    md.m_nLinesToSkip = in.I32();
    md.m_nReserved = in.I32();
    md.m_nCentreMode = in.I32();
    md.m_nNegativeRadiusRule = in.I32();
    md.m_nCentreSign = in.I32();
}

// ---- body ------------------------------------------------------------------

template <class Record, class ReadFn>
bool ReadList(ByteReader& in, std::vector<Record>& list, std::size_t recordSize, ReadFn read,
              const char* what, std::string& error)
{
    if (!in.Has(4)) {
        error = std::string("the file ends before the number of ") + what;
        return false;
    }
    const int32_t count = in.I32();
    // Checked before the resize, so a damaged count cannot ask for more records than the remaining
    // bytes could hold. The 64-bit product cannot overflow: a count of 3 G codes needs 3 * 24 = 72
    // bytes. Zero is valid and gives an empty list.
    if (count < 0 || static_cast<std::uint64_t>(count) * recordSize > in.Left()) {
        error = std::string("the number of ") + what + " does not fit the file";
        return false;
    }
    list.clear();
    list.resize(static_cast<std::size_t>(count));
    for (Record& r : list)
        read(in, r);
    return true;
}

// Bytes the seven multi-block records take in a file of this version.
std::size_t MultiBlockBytes(int32_t version)
{
    std::size_t total = 0;
    for (int id : kMultiBlockFileIds)
        total += static_cast<std::size_t>(MultiBlockRecordSize(id));
    // Versions 1 and 2 lack the sixth word in both grooving records, 528 - 448 = 80 bytes each, so
    // 160 in total.
    if (version < 3)
        total -= 2 * (MultiBlockRecordSize(mdid::Z_RADIAL_GROOVING) - kOldGroovingSize);
    // Applies on top of the grooving reduction. A version 1 finishing record has two words fewer,
    // 368 - 208 = 160 bytes, which makes that file's tail 320 bytes shorter than the current one.
    if (version < 2)
        total -= MultiBlockRecordSize(mdid::Z_FINISHING) - kOldFinishingSize;
    return total;
}

// Reads without any bounds check; the exact size test in ParseInto must come first. The first four
// records have one layout in all versions, while the last three depend on the version and are
// therefore named one by one.
void ReadMultiBlocks(ByteReader& in, CMachineData& md, int32_t version)
{
    for (int i = 0; i < 4; ++i)
        ReadMultiBlock(in, *md.MultiBlockCycleInFileOrder(i), kMultiBlockFileIds[i],
                       MultiBlockSlotCount(kMultiBlockFileIds[i]));
    // With five slots read, slot index 5 keeps the value the object had before loading.
    const int groovingSlots = version >= 3 ? 6 : 5;
    ReadMultiBlock(in, md.m_RadialGrooving, mdid::Z_RADIAL_GROOVING, groovingSlots);
    ReadMultiBlock(in, md.m_FaceGrooving, mdid::Z_FACE_GROOVING, groovingSlots);
    if (version >= 2)
        ReadMultiBlock(in, md.m_Finishing, mdid::Z_FINISHING, 4);
    else
        ReadOldFinishing(in, md.m_Finishing);
}

// May leave md half filled when it fails, so it should be given a copy, as ReadFromBytes does. On
// failure `error` names the part that did not fit.
bool ParseInto(CMachineData& md, const std::vector<unsigned char>& bytes, std::string& error)
{
    ByteReader in(bytes.data(), bytes.size());
    if (!in.Has(kHeaderSize)) {
        error = "the file is shorter than a machine data header";
        return false;
    }
    ReadHeader(in, md);
    if (md.m_nVersion < 1 || md.m_nVersion > CMachineData::kCurrentVersion) {
        error = "unknown machine data version " + std::to_string(md.m_nVersion);
        return false;
    }
    // Each list starts where the previous one ended, so this order must match ToBytes. The chain
    // stops at the first failure and keeps its message.
    if (!ReadList(in, md.m_GCodeList, kGMCodeSize, ReadGMCode, "G codes", error) ||
        !ReadList(in, md.m_MCodeList, kGMCodeSize, ReadGMCode, "M codes", error) ||
        !ReadList(in, md.m_NCWordList, kNCWordSize, ReadWord, "NC words", error) ||
        !ReadList(in, md.m_DrillCycleList, kDrillCycleSize, ReadDrillCycle, "drilling cycles", error) ||
        !ReadList(in, md.m_ZezaCycleList, kZezaCycleSize, ReadZezaCycle, "turning cycles", error))
        return false;
    const std::size_t needed = MultiBlockBytes(md.m_nVersion);
    // The records at the end have no count, so the remaining bytes must match exactly; extra bytes
    // are refused as well as missing ones.
    if (in.Left() != needed) {
        error = in.Left() < needed ? "the file ends inside the turning cycles"
                                   : "the file holds more data than its records";
        return false;
    }
    ReadMultiBlocks(in, md, md.m_nVersion);
    return true;
}

bool LoadBytes(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The size limit is tested before the buffer is allocated. A missing file also ends here,
    // through ec.
    if (ec || size > CMachineData::kMaxFileSize)
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read, for instance when the file shrank after its size was taken, counts as failure.
    // An empty file passes here and is refused later by the header check.
    return file.gcount() == static_cast<std::streamsize>(bytes.size());
}

// The platform's atomic writer: a uniquely named temporary file beside the
// target, synced to disk before it is renamed over the target, so a crash or
// a full disk never leaves a half-written file under the target's name.
bool SaveBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // An empty path, or one ending in a separator, names no file to replace.
    if (std::filesystem::path(path).filename().empty())
        return false;
    return !platform::WriteFileAtomically(path, bytes.data(), bytes.size()).Failed();
}

}  // namespace detail_file

void CMachineData::PrepareForWrite()
{
    m_nVersion = kCurrentVersion;
    // A lathe has no finish boring code of its own: G76 is its threading cycle.
    if (IsLathe())
        for (drillcycle_record& cycle : m_DrillCycleList)
            if (cycle.id == mdid::D_FINISH_BORING)
                cycle.SetCode("");
}

std::vector<unsigned char> CMachineData::ToBytes() const
{
    // Works on a copy because this method is const: the caller's version and finish boring code
    // stay as they are.
    CMachineData prepared(*this);
    prepared.PrepareForWrite();
    detail_file::ByteWriter w;
    w.bytes.reserve(kDefaultFileSize);
    detail_file::WriteHeader(w, prepared);
    w.I32(static_cast<int32_t>(prepared.m_GCodeList.size()));
    for (const gmcode_record& r : prepared.m_GCodeList)
        detail_file::WriteGMCode(w, r);
    w.I32(static_cast<int32_t>(prepared.m_MCodeList.size()));
    for (const gmcode_record& r : prepared.m_MCodeList)
        detail_file::WriteGMCode(w, r);
    w.I32(static_cast<int32_t>(prepared.m_NCWordList.size()));
    for (const ncword_record& r : prepared.m_NCWordList)
        detail_file::WriteWord(w, r);
    w.I32(static_cast<int32_t>(prepared.m_DrillCycleList.size()));
    for (const drillcycle_record& r : prepared.m_DrillCycleList)
        detail_file::WriteDrillCycle(w, r);
    w.I32(static_cast<int32_t>(prepared.m_ZezaCycleList.size()));
    for (const turncycle_record& r : prepared.m_ZezaCycleList)
        detail_file::WriteZezaCycle(w, r);
    // Index i selects both the record and its layout id, so MultiBlockCycleInFileOrder and
    // kMultiBlockFileIds must agree on the order.
    for (int i = 0; i < 7; ++i)
        detail_file::WriteMultiBlock(w, *prepared.MultiBlockCycleInFileOrder(i), detail_file::kMultiBlockFileIds[i]);
    // A member of a local object is not moved automatically on return; without std::move the whole
    // buffer would be copied.
    return std::move(w.bytes);
}

bool CMachineData::WriteFile(const std::string& path)
{
    m_nVersion = kCurrentVersion;
    if (!detail_file::SaveBytes(path, ToBytes()))
        return false;
    // Brings this object in line with what was saved. It runs only after a successful save, so a
    // failed one leaves the finish boring code in memory.
    PrepareForWrite();
    return true;
}

// Returns false and leaves this object unchanged when the bytes do not parse; errorText may be
// null if the reason is not wanted.
bool CMachineData::ReadFromBytes(const std::vector<unsigned char>& bytes, std::string* errorText)
{
    // Fields an older version lacks keep the values this object holds now.
    CMachineData parsed(*this);
    std::string error;
    if (!detail_file::ParseInto(parsed, bytes, error)) {
        if (errorText)
            *errorText = error;
        return false;
    }
    *this = std::move(parsed);
    return true;
}

// Gives the same false for a file that cannot be loaded and for one that does not parse, without a
// reason; ReadFromBytes can supply the text for the second case.
bool CMachineData::ReadFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!detail_file::LoadBytes(path, bytes))
        return false;
    return ReadFromBytes(bytes);
}
