/*
 * Maps class names to ClassInfo records and creates objects by name; one mutex guards both the map
 * and the conflict list.
 */
#include "platform/ClassRegistry.h"

#include "platform/Object.h"

#include <cstring>

namespace platform {

ClassRegistry& ClassRegistry::Global()
{
    // Built on first use, so registration during static initialisation works in any order.
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::Register(const ClassInfo& info)
{
    if (info.name == nullptr || *info.name == '\0')
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the address is kept, so info must outlive its entry.
    auto [it, inserted] = classes_.emplace(info.name, &info);
    if (inserted || it->second == &info)
        return true;
    const ClassInfo& known = *it->second;
    // An equivalent record at another address is accepted, but the first one stays in the map.
    if (known.schema == info.schema && known.create == info.create)
        return true;
    conflicts_.push_back(std::string("class registered twice: ") + info.name);
    return false;
}

const ClassInfo* ClassRegistry::Find(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

std::unique_ptr<Object> ClassRegistry::Create(const std::string& name) const
{
    const ClassInfo* info = Find(name);
    if (info == nullptr || info->create == nullptr)
        return nullptr;
    // Find has already released the mutex, so create may itself use the registry.
    return std::unique_ptr<Object>(info->create());
}

std::vector<std::string> ClassRegistry::Conflicts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return conflicts_;
}

}  // namespace platform
