/*
 * Maps class names to records owned elsewhere and builds objects from them. Register fills the
 * map, Find looks names up and Create goes through Find; one mutex guards both the map and the
 * conflict list.
 */
#include "platform/base/ClassRegistry.h"

#include "platform/base/Object.h"

#include <map>
#include <mutex>

namespace platform {

struct ClassRegistry::Impl {
    std::mutex mutex;
    std::map<std::string, const ClassInfo*> classes;
    std::vector<std::string> conflicts;
};

ClassRegistry::ClassRegistry() : impl_(std::make_unique<Impl>())
{
}

ClassRegistry::~ClassRegistry() = default;

ClassRegistry& ClassRegistry::Global()
{
    // Built on the first call, so registrars in any source file can use it during static
    // initialisation.
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::Register(const ClassInfo& info)
{
    if (info.name == nullptr || *info.name == '\0')
        return false;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Only the record's address is stored, so the record must outlive its use here.
    auto [it, inserted] = impl_->classes.emplace(info.name, &info);
    if (inserted || it->second == &info)
        return true;
    const ClassInfo& known = *it->second;
    // A separate record with equal schema and create function is accepted, but the first one stays
    // in the map.
    if (known.schema == info.schema && known.create == info.create)
        return true;
    impl_->conflicts.push_back(std::string("class registered twice: ") + info.name);
    return false;
}

const ClassInfo* ClassRegistry::Find(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->classes.find(name);
    return it == impl_->classes.end() ? nullptr : it->second;
}

std::unique_ptr<Object> ClassRegistry::Create(const std::string& name) const
{
    // Find has released the mutex by the time create runs, so that function may use the registry
    // itself.
    const ClassInfo* info = Find(name);
    if (info == nullptr || info->create == nullptr)
        return nullptr;
    return std::unique_ptr<Object>(info->create());
}

std::vector<std::string> ClassRegistry::Conflicts() const
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->conflicts;
}

}  // namespace platform
