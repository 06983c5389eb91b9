/*
 * Turns numbers, strings and graphs of objects into bytes in one memory buffer and back. Stored
 * values go through Write; loading checks direction, status and bytes left before it advances
 * position_, and the first error stops all later work. Classes and objects share one run of
 * indexes starting at 1: the storing side looks them up by address, the loading side by position
 * in loadTable_. Both sides must therefore number records in the same order, each class before its
 * first object and each object before its contents, or later references name the wrong entry.
 */
#include "platform/base/Archive.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Cp1252.h"

#include <cstring>

namespace platform {
namespace detail_archive {

constexpr std::uint16_t kNullTag = 0x0000;
// This value also has the class bit set, so ReadObject has to compare the whole tag to tell a new
// class from a known one.
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
// Keeps indexes below bit 31, which the 32-bit form uses to mark a class.
constexpr std::uint32_t kMaxMapCount = 0x7FFFFFFEu;
// Class names are short identifiers; anything longer is not a class record.
constexpr std::uint16_t kMaxClassNameLength = 63;
// Objects nest through their Serialize; a hostile file must not exhaust the stack.
constexpr int kMaxObjectDepth = 1000;
// A storing archive starts with room for this many bytes and doubles it when
// full: growing byte by byte from nothing copied a whole file several times.
constexpr std::size_t kFirstBufferBytes = 4096;
// The table of stored objects starts with this many slots and doubles
// before it is half full.
constexpr std::size_t kFirstStoreSlots = 256;

// Hashes an address to a slot. The low three bits are dropped because alignment usually leaves
// them zero, and the product's upper half mixes the rest. The mask must be a power of two minus
// one.
inline std::size_t SlotOf(const void* key, std::size_t mask)
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::size_t>(((bits >> 3) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace detail_archive

// One numbered record of a loaded archive, holding either a class or an object. Entry 0 holds
// neither. The plain object pointer stays after owned is handed over, so later references still
// resolve; it is good only while the new owner keeps the object.
struct Archive::LoadEntry {
    const ClassInfo* classInfo = nullptr;  // set for class records
    unsigned schema = 0;                   // schema of a class record as stored
    Object* object = nullptr;              // set for objects
    std::unique_ptr<Object> owned;         // the object while the archive owns it
    bool loading = false;                  // its Serialize is still running
};

Archive::Archive() : storing_(true)
{
}

Archive::Archive(std::vector<unsigned char> bytes) : storing_(false), buffer_(std::move(bytes))
{
    loadTable_.emplace_back();  // index 0: the null object
}

// Defined here because LoadEntry is complete only in this file. Objects not handed over are
// deleted with the table.
Archive::~Archive() = default;

std::unique_ptr<Archive> Archive::OpenForLoading(const std::string& path, FileException* error,
                                                 std::uint64_t maxBytes)
{
    std::vector<unsigned char> bytes;
    FileException e = ReadWholeFile(path, bytes, maxBytes);
    // An archive is returned even when the file could not be read; it is then in the failed state,
    // so the caller needs no null check.
    auto archive = std::make_unique<Archive>(std::move(bytes));
    archive->SetFileName(path);
    if (e.Failed())
        archive->SetError(genericException);
    if (error != nullptr)
        *error = e;
    return archive;
}

FileException Archive::SaveToFile(const std::string& path) const
{
    // A failed archive holds incomplete bytes, so the target file is not touched.
    if (!storing_ || Failed()) {
        FileException e;
        e.cause = FileException::genericException;
        e.fileName = path;
        return e;
    }
    return WriteFileAtomically(path, buffer_.data(), buffer_.size());
}

void Archive::SetError(int cause)
{
    // Passing none changes nothing, so a failed archive cannot be set back to good.
    if (status_ == none && cause != none)
        status_ = cause;
}

bool Archive::CheckStoring()
{
    if (!storing_)
        SetError(readOnly);
    return storing_ && Ok();
}

bool Archive::CheckLoading()
{
    if (storing_)
        SetError(writeOnly);
    return !storing_ && Ok();
}

// Checks that a whole value can be read before any of it is taken. With 3 bytes left, a 4-byte
// read fails and the position jumps to the end, so AtEnd is true and Remaining gives 0.
bool Archive::Require(std::size_t bytes)
{
    if (!CheckLoading())
        return false;
    if (Remaining() < bytes) {
        SetError(endOfFile);
        position_ = buffer_.size();
        return false;
    }
    return true;
}

void Archive::Write(const void* data, std::size_t size)
{
    if (!CheckStoring() || size == 0)
        return;
    const std::size_t used = buffer_.size();
    // With 4000 bytes used of 4096, adding 200 reserves 8192. A first write of 10000 bytes exceeds
    // the starting room, so exactly 10000 are reserved.
    if (buffer_.capacity() - used < size) {
        std::size_t room = buffer_.capacity() < detail_archive::kFirstBufferBytes ? detail_archive::kFirstBufferBytes
                                                                                  : 2 * buffer_.capacity();
        if (room < used + size)
            room = used + size;
        buffer_.reserve(room);
    }
    buffer_.resize(used + size);
    std::memcpy(buffer_.data() + used, data, size);
}

std::size_t Archive::Read(void* data, std::size_t size)
{
    if (!CheckLoading())
        return 0;
    const std::size_t n = size < Remaining() ? size : Remaining();
    if (n > 0)
        std::memcpy(data, buffer_.data() + position_, n);
    position_ += n;
    return n;
}

bool Archive::ReadExact(void* data, std::size_t size)
{
    if (!Require(size)) {
        // The target is cleared on failure so that a caller who ignores the result does not work
        // with uninitialised memory.
        if (size > 0)
            std::memset(data, 0, size);
        return false;
    }
    Read(data, size);
    return true;
}

// Emits the lowest byte first whatever the host's byte order: 0x1234 in 2 bytes becomes 34 12. The
// count must not exceed 8, the size of the local array.
void Archive::WriteLE(std::uint64_t value, int bytes)
{
    unsigned char out[8];
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
    Write(out, static_cast<std::size_t>(bytes));
}

std::uint64_t Archive::ReadLE(int bytes)
{
    if (!Require(static_cast<std::size_t>(bytes)))
        return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(buffer_[position_ + i]) << (8 * i);
    position_ += static_cast<std::size_t>(bytes);
    return value;
}

void Archive::WriteFloat(float v)
{
    std::uint32_t bits;
    // Copies the bit pattern instead of converting the value, so the number comes back bit for
    // bit.
    std::memcpy(&bits, &v, sizeof bits);
    WriteUInt32(bits);
}

void Archive::WriteDouble(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteUInt64(bits);
}

float Archive::ReadFloat()
{
    const std::uint32_t bits = ReadUInt32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double Archive::ReadDouble()
{
    const std::uint64_t bits = ReadUInt64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// ---- strings ----------------------------------------------------------------

void Archive::WriteStringLength(std::size_t length)
{
    // The byte 0xFF announces a longer form, so lengths up to 254 fit in one byte. A length of 300
    // is written as FF 2C 01.
    if (length < 0xFF) {
        WriteUInt8(static_cast<std::uint8_t>(length));
        return;
    }
    WriteUInt8(0xFF);
    // 0xFFFE is left out as well as 0xFFFF, because the reader takes it as the mark of a UTF-16
    // string. A length of 65534 therefore uses the 32-bit form.
    if (length < 0xFFFE) {
        WriteUInt16(static_cast<std::uint16_t>(length));
        return;
    }
    WriteUInt16(0xFFFF);
    if (length > 0xFFFFFFFEu) {  // beyond any file this program reads back
        SetError(genericException);
        return;
    }
    WriteUInt32(static_cast<std::uint32_t>(length));
}

std::size_t Archive::ReadStringLength(bool& wide)
{
    wide = false;
    const std::uint8_t b = ReadUInt8();
    if (b < 0xFF)
        return b;
    std::uint16_t w = ReadUInt16();
    // After this mark the length prefix starts afresh and counts 16-bit units, not bytes.
    if (w == 0xFFFE) {
        wide = true;
        const std::uint8_t b2 = ReadUInt8();
        if (b2 < 0xFF)
            return b2;
        w = ReadUInt16();
    }
    if (w < 0xFFFF)
        return w;
    return ReadUInt32();
}

void Archive::WriteRawString(const std::string& bytes)
{
    WriteStringLength(bytes.size());
    Write(bytes.data(), bytes.size());
}

std::string Archive::ReadRawString()
{
    bool wide = false;
    const std::size_t length = ReadStringLength(wide);
    const std::size_t size = wide ? length * 2 : length;
    // The size is checked against the bytes left before the string is allocated, so a damaged
    // length cannot ask for huge memory.
    if (Failed() || !Require(size))
        return std::string();
    std::string bytes(reinterpret_cast<const char*>(buffer_.data() + position_), size);
    position_ += size;
    if (!wide)
        return bytes;
    // A UTF-16 string: keep what Windows-1252 can hold, as the single-byte text.
    std::string utf8;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        char32_t unit = static_cast<unsigned char>(bytes[i]) |
                        (static_cast<unsigned char>(bytes[i + 1]) << 8);
        // Each unit is encoded as UTF-8 by itself: 0x20AC, the euro sign, becomes E2 82 AC, which
        // the conversion below can turn into a single byte.
        if (unit < 0x80)
            utf8 += static_cast<char>(unit);
        else if (unit < 0x800)
            utf8 += {static_cast<char>(0xC0 | (unit >> 6)), static_cast<char>(0x80 | (unit & 0x3F))};
        else
            utf8 += {static_cast<char>(0xE0 | (unit >> 12)),
                     static_cast<char>(0x80 | ((unit >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (unit & 0x3F))};
    }
    return Utf8ToCp1252(utf8);
}

void Archive::WriteString(const std::string& utf8)
{
    WriteRawString(Utf8ToCp1252(utf8));
}

std::string Archive::ReadString()
{
    return Cp1252ToUtf8(ReadRawString());
}

// ---- counts -----------------------------------------------------------------

void Archive::WriteCount(std::uint32_t count)
{
    // A count of exactly 65535 needs the long form, since 0xFFFF in the short form is the mark for
    // it.
    if (count < 0xFFFF) {
        WriteUInt16(static_cast<std::uint16_t>(count));
        return;
    }
    WriteUInt16(0xFFFF);
    WriteUInt32(count);
}

std::uint32_t Archive::ReadCount()
{
    std::uint32_t count = ReadUInt16();
    if (count == 0xFFFF)
        count = ReadUInt32();
    if (Failed())
        return 0;
    // A count of 5000 with 100 bytes left fails here, before the caller loops over it or reserves
    // room.
    if (count > Remaining()) {
        SetError(endOfFile);
        return 0;
    }
    return count;
}

// ---- objects: storing -------------------------------------------------------

std::uint32_t Archive::NextMapIndex()
{
    // The 0 returned on failure may still be remembered by the callers; this does no harm, as the
    // failed archive writes nothing more.
    if (storeCount_ >= detail_archive::kMaxMapCount) {
        SetError(genericException);
        return 0;
    }
    return storeCount_++;
}

void Archive::WriteIndexTag(std::uint32_t index, bool isClass)
{
    using namespace detail_archive;
    // Class 5 is written as 0x8005 and object 5 as 0x0005. Index 0x7FFF must take the long form:
    // for an object it equals the mark itself, and for a class the short form would give 0xFFFF,
    // the new-class tag.
    if (index < kBigObjectTag) {
        WriteUInt16(static_cast<std::uint16_t>(isClass ? (kClassTag | index) : index));
        return;
    }
    WriteUInt16(kBigObjectTag);
    WriteUInt32(isClass ? (kBigClassTag | index) : index);
}

const std::uint32_t* Archive::FindStored(const void* key) const
{
    if (storeSlots_.empty())
        return nullptr;
    const std::size_t mask = storeSlots_.size() - 1;
    // Walks on from the hashed slot, wrapping at the end. The search ends because RememberStored
    // keeps at least half of the slots empty. The pointer returned holds only until the next
    // RememberStored, which may replace the table.
    for (std::size_t i = detail_archive::SlotOf(key, mask);; i = (i + 1) & mask) {
        const StoreSlot& slot = storeSlots_[i];
        if (slot.key == key)
            return &slot.index;
        if (slot.key == nullptr)
            return nullptr;
    }
}

void Archive::RememberStored(const void* key, std::uint32_t index)
{
    // The first call makes 256 slots, and the 129th entry doubles them to 512. Slots depend on the
    // mask, so each entry is inserted anew and storeUsed_ counts again from 0; these nested calls
    // do not grow the table further.
    if (2 * (storeUsed_ + 1) > storeSlots_.size()) {
        std::vector<StoreSlot> old(storeSlots_.empty() ? detail_archive::kFirstStoreSlots : 2 * storeSlots_.size());
        old.swap(storeSlots_);
        storeUsed_ = 0;
        for (const StoreSlot& slot : old)
            if (slot.key != nullptr)
                RememberStored(slot.key, slot.index);
    }
    const std::size_t mask = storeSlots_.size() - 1;
    std::size_t i = detail_archive::SlotOf(key, mask);
    while (storeSlots_[i].key != nullptr && storeSlots_[i].key != key)
        i = (i + 1) & mask;
    if (storeSlots_[i].key == nullptr)
        ++storeUsed_;
    storeSlots_[i] = StoreSlot{key, index};
}

void Archive::WriteClass(const ClassInfo& info)
{
    // A class is recognised by the address of its ClassInfo, so there must be just one per class.
    if (const std::uint32_t* index = FindStored(&info)) {
        WriteIndexTag(*index, true);
        return;
    }
    const std::size_t nameLength = std::strlen(info.name);
    if (nameLength > detail_archive::kMaxClassNameLength) {
        SetError(badClass);
        return;
    }
    // A class named "Line" with schema 2 gives FF FF, 02 00, 04 00 and the four letters. It takes
    // its index after that, ahead of the object that follows.
    WriteUInt16(detail_archive::kNewClassTag);
    WriteUInt16(static_cast<std::uint16_t>(info.FileSchema()));
    WriteUInt16(static_cast<std::uint16_t>(nameLength));
    Write(info.name, nameLength);
    RememberStored(&info, NextMapIndex());
}

void Archive::WriteObject(const Object* object)
{
    if (!CheckStoring())
        return;
    if (object == nullptr) {
        WriteUInt16(detail_archive::kNullTag);
        return;
    }
    // Objects are known by address alone. They must stay alive until storing ends, or a new object
    // at a reused address would be written as a reference to the old one.
    if (const std::uint32_t* index = FindStored(object)) {
        WriteIndexTag(*index, false);
        return;
    }
    const ClassInfo& info = object->GetClassInfo();
    if (info.name == nullptr || info.FileSchema() == NOT_SERIAL_SCHEMA) {
        SetError(badClass);
        return;
    }
    WriteClass(info);
    // The object is numbered before its contents are written, so a reference back to it from
    // inside becomes an index instead of endless recursion.
    RememberStored(object, NextMapIndex());
    if (Ok())
        const_cast<Object*>(object)->Serialize(*this);
}

// ---- objects: loading -------------------------------------------------------

const ClassInfo* Archive::ReadNewClass(unsigned& schema)
{
    schema = ReadUInt16();
    const std::uint16_t nameLength = ReadUInt16();
    if (Failed())
        return nullptr;
    if (nameLength == 0 || nameLength > detail_archive::kMaxClassNameLength) {
        SetError(badClass);
        return nullptr;
    }
    std::string name(nameLength, '\0');
    if (!ReadExact(&name[0], nameLength))
        return nullptr;
    const ClassRegistry& registry = registry_ ? *registry_ : ClassRegistry::Global();
    const ClassInfo* info = registry.Find(name);
    if (info == nullptr || !info->IsSerial()) {
        SetError(badClass);
        return nullptr;
    }
    // A versionable class may be read with a different schema; its Serialize can ask
    // GetObjectSchema which layout the bytes have.
    if (info->FileSchema() != schema && !info->IsVersionable()) {
        SetError(badSchema);
        return nullptr;
    }
    if (loadTable_.size() >= detail_archive::kMaxMapCount) {
        SetError(genericException);
        return nullptr;
    }
    LoadEntry entry;
    entry.classInfo = info;
    entry.schema = schema;
    loadTable_.push_back(std::move(entry));
    return info;
}

const ClassInfo* Archive::ReadKnownClass(std::uint32_t index, unsigned& schema)
{
    // The index must name a class record; one that belongs to an object is refused.
    if (index == 0 || index >= loadTable_.size() || loadTable_[index].classInfo == nullptr) {
        SetError(badIndex);
        return nullptr;
    }
    schema = loadTable_[index].schema;
    return loadTable_[index].classInfo;
}

Object* Archive::ReadObjectReference(std::uint32_t index)
{
    if (index == 0)
        return nullptr;
    // Class records have no object and are refused here. An object whose Serialize is still
    // running is accepted, which lets cyclic references load.
    if (index >= loadTable_.size() || loadTable_[index].object == nullptr) {
        SetError(badIndex);
        return nullptr;
    }
    // ReadOwned hands over the entry itself: a search of the table for the
    // object would cost a hostile file of many references the square of
    // their count.
    lastCreated_ = index;
    return loadTable_[index].object;
}

Object* Archive::CreateAndLoad(const ClassInfo& info, unsigned schema)
{
    if (depth_ >= detail_archive::kMaxObjectDepth || loadTable_.size() >= detail_archive::kMaxMapCount) {
        SetError(genericException);
        return nullptr;
    }
    std::unique_ptr<Object> created(info.create());
    if (!created) {
        SetError(badClass);
        return nullptr;
    }
    Object* object = created.get();
    // The entry is reached by index, not by reference, because nested objects read in Serialize
    // append to the table and may move its entries.
    const std::size_t index = loadTable_.size();
    LoadEntry entry;
    entry.object = object;
    entry.owned = std::move(created);
    // Entered before Serialize runs, to match the storing order and to let the contents refer back
    // to this object.
    loadTable_.push_back(std::move(entry));

    // Nested objects set their own schema, so the outer one is put back for the rest of its
    // Serialize.
    const unsigned savedSchema = objectSchema_;
    objectSchema_ = schema;
    ++depth_;
    loadTable_[index].loading = true;
    object->Serialize(*this);
    loadTable_[index].loading = false;
    --depth_;
    objectSchema_ = savedSchema;
    // Set only after Serialize, since nested reads overwrite it.
    lastCreated_ = index;
    return object;
}

Object* Archive::ReadObject()
{
    using namespace detail_archive;
    // Cleared first so that a null tag or a failure does not leave the entry of an earlier read.
    lastCreated_ = 0;
    if (!CheckLoading())
        return nullptr;
    const std::uint16_t tag = ReadUInt16();
    if (Failed())
        return nullptr;
    // Both tag forms are brought to 32 bits with the class mark in bit 31: 0x8005 becomes
    // 0x80000005, and 0x0005 stays 5.
    std::uint32_t objectTag = 0;
    if (tag == kBigObjectTag)
        objectTag = ReadUInt32();
    else
        objectTag = (static_cast<std::uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag & 0xFFFFu);
    if (Failed())
        return nullptr;
    if ((objectTag & kBigClassTag) == 0)
        return ReadObjectReference(objectTag);

    unsigned schema = 0;
    // The raw tag decides here, because the new-class tag expands to 0x80007FFF, the same value as
    // a long reference to class 0x7FFF.
    const ClassInfo* info = tag == kNewClassTag ? ReadNewClass(schema)
                                                 : ReadKnownClass(objectTag & ~kBigClassTag, schema);
    if (info == nullptr)
        return nullptr;
    Object* object = CreateAndLoad(*info, schema);
    // If Serialize failed, the half-filled object is withheld; the archive still owns it and
    // deletes it.
    return Ok() ? object : nullptr;
}

std::unique_ptr<Object> Archive::ReadOwned()
{
    Object* object = ReadObject();
    if (object == nullptr || Failed())
        return nullptr;
    // The entry of the object read: the one just created, or the one a
    // reference named.
    const std::size_t index = lastCreated_;
    LoadEntry& entry = loadTable_[index];
    if (index == 0 || !entry.owned || entry.loading) {
        // Owned twice (the file names one object as an element of two
        // lists), or by an object inside itself, which would own itself.
        SetError(badIndex);
        return nullptr;
    }
    // The move empties owned, which is how a second attempt to take the same object is noticed.
    return std::move(entry.owned);
}

}  // namespace platform
