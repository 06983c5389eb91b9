#pragma once
// The binary archive of the program's files: little-endian numbers, strings
// as length-prefixed Windows-1252 bytes, lists as counts, and objects with
// their class records (new-class tag, schema and class name on the first use
// of a class, the class index afterwards; objects already written are
// referred to by their index).
//
// Errors never throw. The first failure is kept in GetStatus(); from then on
// every read gives 0, "" or nullptr and every write is dropped, so the
// Serialize functions run to their end harmlessly and the caller checks the
// status once. Loading therefore fills fresh objects, which the caller takes
// over only when the archive reports success.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/ClassRegistry.h"
#include "platform/base/FileException.h"
#include "platform/base/Object.h"

namespace platform {

class Archive {
public:
    // Failure causes, numbered as the framework's archive exceptions.
    enum Cause : int {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };
    static constexpr unsigned kNoSchema = 0xFFFFFFFFu;

    // A storing archive that collects the bytes in memory.
    Archive();
    // A loading archive over the given bytes.
    explicit Archive(std::vector<unsigned char> bytes);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // The largest archive file read: every byte is held in memory while it
    // is read, so a larger file is refused before it is read.
    static constexpr std::uint64_t kMaxFileBytes = 256ull * 1024 * 1024;

    // A loading archive over a file's bytes; on failure the archive is in
    // the failed state and error tells why (tooLarge above maxBytes).
    static std::unique_ptr<Archive> OpenForLoading(const std::string& path,
                                                   FileException* error = nullptr,
                                                   std::uint64_t maxBytes = kMaxFileBytes);
    // Writes the stored bytes to path (temporary file renamed over the target).
    // Refused with a generic failure when the archive itself failed.
    FileException SaveToFile(const std::string& path) const;

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    int GetStatus() const { return status_; }
    bool Failed() const { return status_ != none; }
    bool Ok() const { return status_ == none; }
    // Marks the archive failed (the first cause is kept). Serialize code uses
    // it for values it finds impossible.
    void SetError(int cause);

    // The file the archive belongs to (for messages).
    const std::string& GetFileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }

    // The stored bytes (storing) or the bytes being read (loading).
    const std::vector<unsigned char>& GetBuffer() const { return buffer_; }
    std::size_t GetPosition() const { return position_; }
    std::size_t Remaining() const { return buffer_.size() - position_; }
    bool AtEnd() const { return position_ >= buffer_.size(); }

    // Raw bytes. Read gives the number of bytes read (fewer at the end of the
    // data, without failing); ReadExact fails when fewer are there.
    void Write(const void* data, std::size_t size);
    std::size_t Read(void* data, std::size_t size);
    bool ReadExact(void* data, std::size_t size);

    // Fixed-width numbers, little-endian.
    void WriteUInt8(std::uint8_t v) { WriteLE(v, 1); }
    void WriteUInt16(std::uint16_t v) { WriteLE(v, 2); }
    void WriteUInt32(std::uint32_t v) { WriteLE(v, 4); }
    void WriteUInt64(std::uint64_t v) { WriteLE(v, 8); }
    void WriteInt8(std::int8_t v) { WriteLE(static_cast<std::uint8_t>(v), 1); }
    void WriteInt16(std::int16_t v) { WriteLE(static_cast<std::uint16_t>(v), 2); }
    void WriteInt32(std::int32_t v) { WriteLE(static_cast<std::uint32_t>(v), 4); }
    void WriteInt64(std::int64_t v) { WriteLE(static_cast<std::uint64_t>(v), 8); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBool(bool v) { WriteInt32(v ? 1 : 0); }  // as the 32-bit BOOL

    std::uint8_t ReadUInt8() { return static_cast<std::uint8_t>(ReadLE(1)); }
    std::uint16_t ReadUInt16() { return static_cast<std::uint16_t>(ReadLE(2)); }
    std::uint32_t ReadUInt32() { return static_cast<std::uint32_t>(ReadLE(4)); }
    std::uint64_t ReadUInt64() { return ReadLE(8); }
    std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadUInt8()); }
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadUInt16()); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadUInt64()); }
    float ReadFloat();
    double ReadDouble();
    bool ReadBool() { return ReadInt32() != 0; }

    // Strings: UTF-8 here, Windows-1252 in the archive, behind the
    // framework's length prefix (1 byte; 0xFF + 16 bits; 0xFF 0xFFFF + 32 bits).
    // Reading also accepts the framework's UTF-16 form (prefix 0xFF 0xFFFE).
    void WriteString(const std::string& utf8);
    std::string ReadString();
    // The same prefix with the bytes unconverted.
    void WriteRawString(const std::string& bytes);
    std::string ReadRawString();

    // Element counts of lists and arrays: 16 bits, or 0xFFFF then 32 bits.
    // A count read is never larger than the bytes left (each element takes
    // at least one byte); a larger one fails with endOfFile.
    void WriteCount(std::uint32_t count);
    std::uint32_t ReadCount();

    // Objects with their class records. WriteObject(nullptr) writes the null tag.
    void WriteObject(const Object* object);
    // Reads an object: a new one (created from its class name and filled by
    // its Serialize) or one read before. The archive owns the objects it
    // creates until ReadOwnedObject hands one over; the rest are deleted with
    // the archive. Null tag and failures give nullptr.
    Object* ReadObject();
    // Reads an object that the caller is to own (a list element): it must be
    // new in this archive (or read before but not yet handed over) and of
    // class T (else badClass). Null tag gives nullptr without failing.
    template <class T>
    std::unique_ptr<T> ReadOwnedObject();
    // Reads an object (new or read before) that must be of class T (else
    // badClass); the archive keeps owning a new one unless handed over.
    template <class T>
    T* ReadObjectAs();

    // While an object read through ReadObject is in its Serialize: the
    // schema its class record had in the archive (without the versionable
    // flag). kNoSchema elsewhere. It may be asked any number of times.
    unsigned GetObjectSchema() const { return objectSchema_; }

    // While a document of an earlier version is read: the mode (1, else 0)
    // and the list into which the readers of old records append the current
    // objects they build (a reader of a nested record points it at the
    // object's own member list and puts it back). Both belong to this read.
    int GetLegacyMode() const { return legacyMode_; }
    void SetLegacyMode(int mode) { legacyMode_ = mode; }
    Object* GetLegacyTarget() const { return legacyTarget_; }
    void SetLegacyTarget(Object* list) { legacyTarget_ = list; }

    // The registry used to create objects by name (default: the global one).
    void SetClassRegistry(const ClassRegistry* registry) { registry_ = registry; }

    // The framework's operator form.
    Archive& operator<<(char v) { WriteUInt8(static_cast<std::uint8_t>(v)); return *this; }
    Archive& operator<<(signed char v) { WriteInt8(v); return *this; }
    Archive& operator<<(unsigned char v) { WriteUInt8(v); return *this; }
    Archive& operator<<(short v) { WriteInt16(v); return *this; }
    Archive& operator<<(unsigned short v) { WriteUInt16(v); return *this; }
    Archive& operator<<(int v) { WriteInt32(v); return *this; }
    Archive& operator<<(unsigned v) { WriteUInt32(v); return *this; }
    Archive& operator<<(float v) { WriteFloat(v); return *this; }
    Archive& operator<<(double v) { WriteDouble(v); return *this; }
    Archive& operator<<(bool v) { WriteBool(v); return *this; }
    Archive& operator<<(const std::string& v) { WriteString(v); return *this; }
    Archive& operator<<(const char* v) { WriteString(v ? v : ""); return *this; }
    Archive& operator<<(const Object* v) { WriteObject(v); return *this; }
    // Pointers to anything else must not silently become a BOOL.
    template <class T, std::enable_if_t<!std::is_base_of<Object, T>::value, int> = 0>
    Archive& operator<<(const T*) = delete;

    Archive& operator>>(char& v) { v = static_cast<char>(ReadUInt8()); return *this; }
    Archive& operator>>(signed char& v) { v = ReadInt8(); return *this; }
    Archive& operator>>(unsigned char& v) { v = ReadUInt8(); return *this; }
    Archive& operator>>(short& v) { v = ReadInt16(); return *this; }
    Archive& operator>>(unsigned short& v) { v = ReadUInt16(); return *this; }
    Archive& operator>>(int& v) { v = ReadInt32(); return *this; }
    Archive& operator>>(unsigned& v) { v = ReadUInt32(); return *this; }
    Archive& operator>>(float& v) { v = ReadFloat(); return *this; }
    Archive& operator>>(double& v) { v = ReadDouble(); return *this; }
    Archive& operator>>(bool& v) { v = ReadBool(); return *this; }
    Archive& operator>>(std::string& v) { v = ReadString(); return *this; }

private:
    struct LoadEntry;

    void WriteLE(std::uint64_t value, int bytes);
    std::uint64_t ReadLE(int bytes);
    bool Require(std::size_t bytes);
    bool CheckStoring();
    bool CheckLoading();
    void WriteStringLength(std::size_t length);
    std::size_t ReadStringLength(bool& wide);
    std::uint32_t NextMapIndex();
    void WriteIndexTag(std::uint32_t index, bool isClass);
    void WriteClass(const ClassInfo& info);
    const ClassInfo* ReadNewClass(unsigned& schema);
    const ClassInfo* ReadKnownClass(std::uint32_t index, unsigned& schema);
    Object* ReadObjectReference(std::uint32_t index);
    Object* CreateAndLoad(const ClassInfo& info, unsigned schema);
    std::unique_ptr<Object> ReadOwned();

    bool storing_ = true;
    int status_ = none;
    std::string fileName_;
    std::vector<unsigned char> buffer_;
    std::size_t position_ = 0;
    const ClassRegistry* registry_ = nullptr;
    unsigned objectSchema_ = kNoSchema;
    int legacyMode_ = 0;
    Object* legacyTarget_ = nullptr;
    int depth_ = 0;
    std::size_t lastCreated_ = 0;
    // Storing: object or class record -> map index (1, 2, ...; 0 is null),
    // in one table of open addressing: a save stores thousands of objects,
    // and a node allocated for each cost more than writing its bytes.
    struct StoreSlot {
        const void* key = nullptr;
        std::uint32_t index = 0;
    };
    const std::uint32_t* FindStored(const void* key) const;
    void RememberStored(const void* key, std::uint32_t index);
    std::vector<StoreSlot> storeSlots_;
    std::size_t storeUsed_ = 0;
    std::uint32_t storeCount_ = 1;
    // Loading: map index -> class or object.
    std::vector<LoadEntry> loadTable_;
};

template <class T>
std::unique_ptr<T> Archive::ReadOwnedObject()
{
    std::unique_ptr<Object> object = ReadOwned();
    if (!object)
        return nullptr;
    if (T* typed = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(typed);
    }
    SetError(badClass);
    return nullptr;
}

template <class T>
T* Archive::ReadObjectAs()
{
    Object* object = ReadObject();
    if (object == nullptr)
        return nullptr;
    if (T* typed = dynamic_cast<T*>(object))
        return typed;
    SetError(badClass);
    return nullptr;
}

// A list that owns its elements (std::vector, std::list or std::deque of
// std::unique_ptr), stored as the framework stores an object list: the
// count, then each element as an object with its class record.
template <class Container>
void WriteObjectList(Archive& ar, const Container& list)
{
    ar.WriteCount(static_cast<std::uint32_t>(list.size()));
    for (const auto& element : list)
        ar.WriteObject(element.get());
}

// Reads such a list and appends its elements to list, only when every one
// was read without a fault (a null or foreign element is a fault).
template <class Container>
bool ReadObjectList(Archive& ar, Container& list)
{
    using Element = typename Container::value_type::element_type;
    Container read;
    for (std::uint32_t n = ar.ReadCount(); n > 0 && ar.Ok(); --n) {
        auto element = ar.ReadOwnedObject<Element>();
        if (!element) {
            ar.SetError(Archive::badIndex);
            break;
        }
        read.push_back(std::move(element));
    }
    if (ar.Failed())
        return false;
    for (auto& element : read)
        list.push_back(std::move(element));
    return true;
}

// Loads an object written by its own Serialize (no class record before it),
// as a document's or a defaults file's top object. The object is fresh and
// handed over only when the archive reports no fault, so a damaged file
// leaves the caller's data as it was.
template <class T>
std::unique_ptr<T> LoadNew(Archive& ar)
{
    auto object = std::make_unique<T>();
    object->Serialize(ar);
    if (ar.Failed())
        return nullptr;
    return object;
}

}  // namespace platform
