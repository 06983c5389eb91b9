#pragma once
// A shared library loaded at run time from a path the caller gives (never
// searched for by bare name), with lookup of its exported functions.
#include <string>

namespace platform {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;

    // Loads the library at path (it must name a folder, e.g. the program
    // folder joined with the file name); a library already loaded is unloaded first.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    // The address of an exported symbol, nullptr when missing.
    void* Symbol(const char* name) const;
    template <class Function>
    Function Resolve(const char* name) const
    {
        return reinterpret_cast<Function>(Symbol(name));
    }
    // The loader's text for the last failure.
    const std::string& ErrorText() const { return error_; }

private:
    void* handle_ = nullptr;
    mutable std::string error_;
};

}  // namespace platform
