/*
 * Decodes big-endian numbers from a byte vector, either at a free offset or through a cursor
 * confined to a window. Each cursor read first asks Take whether enough bytes remain, and
 * position_ moves only after it agrees. A failure sticks: once ok_ is false, later reads yield 0
 * and Skip refuses, so a caller may read a group of fields and test Ok() once at the end.
 */
#include "curves/truetype/FontByteReader.h"

#include <algorithm>

bool GetBigEndian16(const std::vector<unsigned char>& buffer, std::size_t offset, std::uint16_t& value)
{
    // The offset is compared first because the subtraction is unsigned and would wrap to a huge
    // count. In a buffer of 10 bytes, offset 9 leaves 1 byte and fails.
    if (offset > buffer.size() || buffer.size() - offset < 2)
        return false;
    value = static_cast<std::uint16_t>((buffer[offset] << 8) | buffer[offset + 1]);
    return true;
}

bool GetBigEndian32(const std::vector<unsigned char>& buffer, std::size_t offset, std::uint32_t& value)
{
    if (offset > buffer.size() || buffer.size() - offset < 4)
        return false;
    // Each byte is widened before the shift; as a plain int, a byte of 0x80 or more shifted by 24
    // would reach the sign bit.
    value = (std::uint32_t(buffer[offset]) << 24) | (std::uint32_t(buffer[offset + 1]) << 16) |
            (std::uint32_t(buffer[offset + 2]) << 8) | std::uint32_t(buffer[offset + 3]);
    return true;
}

// Both limits are clamped to the buffer, and an end before begin gives an empty window: begin 10
// and end 4 become 10 and 10. The buffer is held by reference, so it must outlive the reader.
FontByteReader::FontByteReader(const std::vector<unsigned char>& buffer, std::size_t begin, std::size_t end)
    : buffer_(buffer),
      begin_(std::min(begin, buffer.size())),
      end_(std::min(std::max(end, begin), buffer.size())),
      position_(begin_)
{
}

bool FontByteReader::Seek(std::size_t position)
{
    // Standing exactly at end_ is allowed and leaves nothing to read. A successful seek does not
    // clear an earlier failure.
    if (position < begin_ || position > end_) {
        ok_ = false;
        return false;
    }
    position_ = position;
    return true;
}

bool FontByteReader::Take(std::size_t count)
{
    if (!ok_ || Remaining() < count) {
        ok_ = false;
        return false;
    }
    return true;
}

bool FontByteReader::Skip(std::size_t count)
{
    if (!Take(count))
        return false;
    position_ += count;
    return true;
}

std::uint8_t FontByteReader::U8()
{
    if (!Take(1))
        return 0;
    return buffer_[position_++];
}

std::uint16_t FontByteReader::U16()
{
    if (!Take(2))
        return 0;
    std::uint16_t v = 0;
    GetBigEndian16(buffer_, position_, v);
    position_ += 2;
    return v;
}

std::uint32_t FontByteReader::U32()
{
    if (!Take(4))
        return 0;
    std::uint32_t v = 0;
    GetBigEndian32(buffer_, position_, v);
    position_ += 4;
    return v;
}
