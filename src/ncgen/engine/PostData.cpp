/*
 * Turns the raw bytes of a post-processor file's fixed sections into numbers, texts and word
 * formats, and back. The free functions do the byte work on a bare pointer; the PostData methods
 * add an offset into section A, or a template or cycle set position in section C, and pass the
 * address on. The two byte arrays are the only copy of these fields, so a setter's change is seen
 * by the next getter and goes out with the arrays when the file is written. Offsets are not
 * checked here: the caller keeps the whole field inside its section.
 */
#include "ncgen/engine/PostData.h"

#include <cstring>

#include "platform/base/Cp1252.h"

namespace ncgen {

// The sign appears only in the last cast: bytes FE FF join to 0xFFFE, which becomes -2.
std::int16_t GetI16(const unsigned char* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

std::int32_t GetI32(const unsigned char* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                      (std::uint32_t(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

double GetF64(const unsigned char* p) {
    std::uint64_t v = 0;
    // Starts at the highest byte, so p[0] ends up lowest whatever the byte order of the host.
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

void PutI16(unsigned char* p, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

void PutI32(unsigned char* p, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
}

void PutF64(unsigned char* p, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
}

std::string GetFixedText(const unsigned char* p, int width) {
    int n = 0;
    bool ascii = true;
    // The width bounds the scan, so a field without a zero byte yields its full width and nothing
    // beyond.
    for (; n < width && p[n] != 0; ++n) ascii = ascii && p[n] < 0x80;
    std::string bytes(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    // Fields are read on every word of every block; plain ASCII reads as it stands.
    return ascii ? bytes : platform::Cp1252ToUtf8(bytes);
}

bool PutFixedText(unsigned char* p, int width, const std::string& utf8) {
    const std::string bytes = platform::Utf8ToCp1252(utf8);
    // The size is taken after conversion, as one accented letter is two bytes in UTF-8 but one in
    // the field. A width of 10 holds at most 9 bytes plus the zero.
    if (static_cast<int>(bytes.size()) >= width) return false;
    std::memcpy(p, bytes.data(), bytes.size());
    p[bytes.size()] = 0;
    return true;
}

// A record covers 62 bytes, with the second and third address after the numbers, at 42 and 52.
// Word formats in section A lie 64 bytes apart, and the last two bytes are neither read nor
// written.
wordformat_record wordformat_record::Decode(const unsigned char* p) {
    wordformat_record f;
    f.address[0] = GetFixedText(p, 10);
    f.numberType = GetI16(p + 10);
    f.signMode = GetI16(p + 12);
    for (int i = 0; i < 4; ++i) f.digits[i] = GetI16(p + 14 + 2 * i);
    f.modal = GetI16(p + 22);
    f.factor = GetF64(p + 24);
    f.tolerance = GetF64(p + 32);
    f.zeroSuppress = GetI16(p + 40);
    f.address[1] = GetFixedText(p + 42, 10);
    f.address[2] = GetFixedText(p + 52, 10);
    return f;
}

bool EncodeWordFormat(unsigned char* p, const wordformat_record& f) {
    // The three addresses are measured before the first write, so a refusal leaves the record
    // whole and the results of PutFixedText below can be ignored.
    for (const std::string& address : f.address)
        if (platform::Utf8ToCp1252(address).size() >= 10) return false;
    PutFixedText(p, 10, f.address[0]);
    PutFixedText(p + 42, 10, f.address[1]);
    PutFixedText(p + 52, 10, f.address[2]);
    PutI16(p + 10, f.numberType);
    PutI16(p + 12, f.signMode);
    for (int i = 0; i < 4; ++i) PutI16(p + 14 + 2 * i, f.digits[i]);
    PutI16(p + 22, f.modal);
    PutF64(p + 24, f.factor);
    PutF64(p + 32, f.tolerance);
    PutI16(p + 40, f.zeroSuppress);
    return true;
}

PostData::PostData() {
    // The boring set's closing word format, which files of version 10 and
    // lower do not hold, starts from these values.
    wordformat_record r3;
    r3.address[0] = r3.address[1] = r3.address[2] = "R3";
    r3.numberType = 1;
    r3.signMode = 1;
    r3.digits[0] = 5;
    r3.digits[1] = 3;
    r3.digits[2] = 5;
    r3.digits[3] = 3;
    r3.modal = 1;
    r3.factor = 1.0;
    r3.tolerance = 0.001;
    r3.zeroSuppress = 1;
    // Lands at 94776 + 2408 = 97184, the 64 bytes that ReadSectionC passes over for such files.
    PutCycleFormat(gpt::kSetBoring, gpt::kBoringShortSize, r3);
}

std::int16_t PostData::I16(int offset) const { return GetI16(&a[offset]); }
std::int32_t PostData::I32(int offset) const { return GetI32(&a[offset]); }
double PostData::F64(int offset) const { return GetF64(&a[offset]); }
std::string PostData::Text(int offset, int width) const { return GetFixedText(&a[offset], width); }

CodeRecord PostData::Code(int offset) const {
    // Code records are 12 bytes: ten of text, then the flag.
    return CodeRecord{GetFixedText(&a[offset], 10), GetI16(&a[offset + 10])};
}

void PostData::SetI16(int offset, std::int16_t v) { PutI16(&a[offset], v); }
void PostData::SetI32(int offset, std::int32_t v) { PutI32(&a[offset], v); }
void PostData::SetF64(int offset, double v) { PutF64(&a[offset], v); }
bool PostData::SetText(int offset, int width, const std::string& utf8) {
    return PutFixedText(&a[offset], width, utf8);
}
bool PostData::SetFormat(int offset, const wordformat_record& f) { return EncodeWordFormat(&a[offset], f); }

std::string PostData::Template(int which) const {
    // Templates 0 to 29 fill the section up to 30720, where the first cycle set begins; a larger
    // index would read cycle data as text.
    return GetFixedText(&c[which * gpt::kTemplateSize], gpt::kTemplateSize);
}
bool PostData::SetTemplate(int which, const std::string& utf8) {
    return PutFixedText(&c[which * gpt::kTemplateSize], gpt::kTemplateSize, utf8);
}
std::int16_t PostData::CycleI16(int set, int offset) const {
    // The offset counts from the start of the set: kSetDrilling with kCycleCode gives 71992 + 2 =
    // 71994. kNoSet is -1 and must be ruled out before the call, as it would index ahead of the
    // table.
    return GetI16(&c[gpt::kCycleSetOffset[set] + offset]);
}
std::string PostData::CycleText(int set, int offset, int width) const {
    return GetFixedText(&c[gpt::kCycleSetOffset[set] + offset], width);
}
wordformat_record PostData::CycleFormat(int set, int offset) const {
    return wordformat_record::Decode(&c[gpt::kCycleSetOffset[set] + offset]);
}
void PostData::PutCycleI16(int set, int offset, std::int16_t v) {
    PutI16(&c[gpt::kCycleSetOffset[set] + offset], v);
}
bool PostData::PutCycleText(int set, int offset, int width, const std::string& utf8) {
    return PutFixedText(&c[gpt::kCycleSetOffset[set] + offset], width, utf8);
}
bool PostData::PutCycleFormat(int set, int offset, const wordformat_record& f) {
    return EncodeWordFormat(&c[gpt::kCycleSetOffset[set] + offset], f);
}

}  // namespace ncgen
