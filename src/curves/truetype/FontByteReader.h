#pragma once
// Big-endian reading from a font file held in memory. Every read is checked
// against a window of the file; a read outside it sets the failure mark and
// yields 0, so a damaged file can never lead the reader out of its bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

// Big-endian values at an offset of a buffer; false when they do not fit.
bool GetBigEndian16(const std::vector<unsigned char>& buffer, std::size_t offset, std::uint16_t& value);
bool GetBigEndian32(const std::vector<unsigned char>& buffer, std::size_t offset, std::uint32_t& value);

class FontByteReader {
public:
    // Reads are allowed in [begin, end) of the buffer.
    FontByteReader(const std::vector<unsigned char>& buffer, std::size_t begin, std::size_t end);

    bool Seek(std::size_t position);
    bool Skip(std::size_t count);
    std::uint8_t U8();
    std::uint16_t U16();
    std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32();

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return position_ < end_ ? end_ - position_ : 0; }
    bool Ok() const { return ok_; }

private:
    bool Take(std::size_t count);

    const std::vector<unsigned char>& buffer_;
    std::size_t begin_;
    std::size_t end_;
    std::size_t position_;
    bool ok_ = true;
};
