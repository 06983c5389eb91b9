/*
 * Wraps dlopen, dlsym and dlclose around one owned handle. Load drops the previous library first,
 * so addresses obtained from Symbol must not be used after another Load, an Unload or the object's
 * destruction.
 */
#include "platform/base/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

SharedLibrary::~SharedLibrary()
{
    Unload();
}

// The source's handle becomes null, so only one of the two objects closes the library.
SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_))
{
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    if (this != &other) {
        Unload();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool SharedLibrary::Load(const std::string& path)
{
    Unload();
    error_.clear();
    if (path.find('/') == std::string::npos) {
        // A bare name would make the loader search the system's folders.
        error_ = "library path has no folder: " + path;
        return false;
    }
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
    // library's symbols out of later lookups by other libraries.
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* text = ::dlerror();
        error_ = text ? text : "cannot load " + path;
        return false;
    }
    return true;
}

void SharedLibrary::Unload()
{
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

void* SharedLibrary::Symbol(const char* name) const
{
    if (handle_ == nullptr) {
        error_ = "no library loaded";
        return nullptr;
    }
    ::dlerror();
    // The dlerror call before this drops any older message, so the text read below belongs to this
    // lookup.
    void* address = ::dlsym(handle_, name);
    if (address == nullptr) {
        const char* text = ::dlerror();
        error_ = text ? text : std::string("symbol not found: ") + name;
    }
    return address;
}

}  // namespace platform
