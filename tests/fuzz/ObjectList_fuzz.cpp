// Object reading of the archive with every archived class of the program
// known by name: a count, then that many objects with their class records
// (new-class tags, schemas, class indexes, references to objects read
// before), as object lists are stored. Objects read cleanly are stored again;
// storing what that gives back must repeat the same bytes (unless a class
// that is only ever loaded, never stored, was among them).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "shell/ProgramClasses.h"

namespace detail_objectlist_fuzz {

// Classes of older documents that are read and turned into current objects
// but never stored themselves.
bool IsLoadOnly(const platform::Object* object)
{
    return object != nullptr && std::strcmp(object->GetClassInfo().name, "CSubProgCall") == 0;
}

// Reads the list; the stored bytes of what was read, or nothing (also when
// what was read cannot be stored as it was).
bool ReadList(platform::Archive& ar, std::vector<unsigned char>& stored)
{
    std::vector<platform::Object*> objects;
    for (std::uint32_t n = ar.ReadCount(); n > 0 && ar.Ok(); --n)
        objects.push_back(ar.ReadObject());
    if (ar.Failed())
        return false;
    for (const platform::Object* object : objects)
        if (IsLoadOnly(object))
            return false;
    platform::Archive out;
    out.WriteCount(static_cast<std::uint32_t>(objects.size()));
    for (const platform::Object* object : objects)
        out.WriteObject(object);
    stored = out.GetBuffer();
    return out.Ok();
}

}  // namespace detail_objectlist_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_objectlist_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    static const bool registered = (RegisterProgramClasses(), true);
    (void)registered;
    tavofuzz::InputRun run;
    const double tolerance = GetChainingTolerance();
    platform::Archive ar(tavofuzz::Bytes(data, size));
    std::vector<unsigned char> first;
    if (ReadList(ar, first)) {
        platform::Archive again(first);
        std::vector<unsigned char> second;
        if (!ReadList(again, second) || second != first)
            std::abort();  // objects the program wrote do not read back as written
    }
    SetChainingTolerance(tolerance);
    return 0;
}
