#pragma once
// The base of every serialisable data class. A class makes itself known to
// archives with two macros:
//
//   class CTavLine : public CTavEntity {
//       TAVO_DECLARE_SERIAL(CTavLine)
//   public:
//       void Serialize(platform::Archive& ar) override;
//   };
//   TAVO_IMPLEMENT_SERIAL(CTavLine, platform::VERSIONABLE_SCHEMA | 5)   // in the .cpp
//
// The class must be default-constructible. Abstract bases use
// TAVO_DECLARE_DYNAMIC / TAVO_IMPLEMENT_DYNAMIC (a class record without a factory).
//
// Registration happens in a static initialiser of the class's object file.
// A class that no code refers to except through its stored name must be
// referred to somewhere (e.g. by a registration function that the program
// calls), or the linker drops its object file from the static library.
#include "platform/base/ClassRegistry.h"

namespace platform {

class Archive;

class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;

    // Writes or reads the object's own fields (not its class record).
    virtual void Serialize(Archive& ar);
    // The run-time class record; the base answers a record that is not serialisable.
    virtual const ClassInfo& GetClassInfo() const;

    const char* GetRuntimeClassName() const { return GetClassInfo().name; }
    // The class's schema, with VERSIONABLE_SCHEMA when it is set.
    unsigned GetSchema() const { return GetClassInfo().schema; }
    bool IsSerial() const { return GetClassInfo().IsSerial(); }

    static const ClassInfo classInfo;
};

namespace detail_object {
template <class T>
Object* CreateInstance()
{
    return new T;
}
}  // namespace detail_object

}  // namespace platform

#define TAVO_DECLARE_DYNAMIC(Class)                                                     \
public:                                                                                 \
    static const ::platform::ClassInfo classInfo;                                       \
    const ::platform::ClassInfo& GetClassInfo() const override { return classInfo; }

#define TAVO_DECLARE_SERIAL(Class)                                                      \
    TAVO_DECLARE_DYNAMIC(Class)                                                         \
    static const ::platform::ClassRegistrar classRegistrar_;

#define TAVO_IMPLEMENT_DYNAMIC(Class, schema)                                           \
    const ::platform::ClassInfo Class::classInfo{#Class, (schema), nullptr};

// Class name stored in archives = the C++ class name as written here.
#define TAVO_IMPLEMENT_SERIAL(Class, schema)                                            \
    TAVO_IMPLEMENT_SERIAL_NAMED(Class, #Class, schema)

// For classes whose stored name differs from the C++ name (qualified names).
#define TAVO_IMPLEMENT_SERIAL_NAMED(Class, storedName, schema)                          \
    const ::platform::ClassInfo Class::classInfo{                                       \
        storedName, (schema), &::platform::detail_object::CreateInstance<Class>};       \
    const ::platform::ClassRegistrar Class::classRegistrar_{Class::classInfo};
