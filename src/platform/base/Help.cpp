/*
 * Passes help requests to the installed service, or to a built-in recorder while the service
 * pointer is null.
 */
#include "platform/base/Help.h"

#include <atomic>
#include <filesystem>
#include <system_error>

namespace platform {
namespace detail_help {

RecordingHelpService& BuiltIn()
{
    static RecordingHelpService service;
    return service;
}

// Not owned: an installed service must stay alive until it is replaced.
std::atomic<HelpService*> g_service{nullptr};

HelpService& Current()
{
    HelpService* service = g_service.load();
    return service != nullptr ? *service : BuiltIn();
}

}  // namespace detail_help

void ShowHelp(unsigned context)
{
    detail_help::Current().ShowContext(context);
}

bool ShowHelpFile(const std::string& path)
{
    return detail_help::Current().ShowFile(path);
}

void SetHelpService(HelpService* service)
{
    detail_help::g_service.store(service);
}

HelpService* GetHelpService()
{
    return detail_help::g_service.load();
}

bool RecordingHelpService::ShowFile(const std::string& path)
{
    std::error_code error;
    // The error_code overload makes an unreadable path count as not shown instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return false;
    files_.push_back(path);
    return true;
}

// Remembers the raw pointer, so a null one brings the built-in recorder back. Nested objects must
// end in reverse order.
ScopedRecordingHelp::ScopedRecordingHelp() : previous_(detail_help::g_service.load())
{
    SetHelpService(&service_);
}

ScopedRecordingHelp::~ScopedRecordingHelp()
{
    SetHelpService(previous_);
}

}  // namespace platform
