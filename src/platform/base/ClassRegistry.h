#pragma once
// Run-time class records and the registry that creates serialisable objects
// from the class name stored in an archive.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Object;

// Set in a class's schema when its Serialize reads older schemas itself
// (the loading schema is then available through Archive::GetObjectSchema).
constexpr unsigned VERSIONABLE_SCHEMA = 0x80000000u;
// The schema of classes that cannot be written to an archive.
constexpr unsigned NOT_SERIAL_SCHEMA = 0xFFFFu;

// The run-time class record of one class. Kept constant-initialised, so that
// records are usable from any static initialiser.
struct ClassInfo {
    const char* name;       // the class name as archives store it
    unsigned schema;        // 16-bit schema, optionally with VERSIONABLE_SCHEMA
    Object* (*create)();    // nullptr for classes that are never created by name

    unsigned FileSchema() const { return schema & 0xFFFFu; }
    bool IsVersionable() const { return (schema & VERSIONABLE_SCHEMA) != 0; }
    bool IsSerial() const { return create != nullptr && (schema & 0xFFFFu) != NOT_SERIAL_SCHEMA; }
};

class ClassRegistry {
public:
    ClassRegistry();
    ~ClassRegistry();
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // The registry that the class macros register with and archives use by default.
    static ClassRegistry& Global();

    // Adds a class. A second, different record under a name already known is
    // refused and noted in Conflicts().
    bool Register(const ClassInfo& info);
    const ClassInfo* Find(const std::string& name) const;
    std::unique_ptr<Object> Create(const std::string& name) const;
    std::vector<std::string> Conflicts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A static object of this type registers a class with the global registry
// during static initialisation (see TAVO_IMPLEMENT_SERIAL in Object.h).
struct ClassRegistrar {
    explicit ClassRegistrar(const ClassInfo& info) { ClassRegistry::Global().Register(info); }
};

}  // namespace platform
