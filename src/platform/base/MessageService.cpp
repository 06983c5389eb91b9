/*
 * Passes message box requests to the current service, held in one atomic pointer; while that is
 * null a built-in recorder stands in. The free functions differ in how they work out the text and
 * help context before calling Show. The recorder stores each box with its answer, taken from a
 * queue or else derived from the box type. A scoped object puts its own recorder in place and
 * later restores the earlier pointer.
 */
#include "platform/base/MessageService.h"

#include "platform/base/StringTable.h"

#include <atomic>

namespace platform {
namespace detail_messageservice {

RecordingMessageService& BuiltIn()
{
    static RecordingMessageService service;
    return service;
}

// Like the built-in service, the pointer is a function-local static made on first use, so code
// running during static initialisation can already show messages.
std::atomic<MessageService*>& Current()
{
    static std::atomic<MessageService*> current{nullptr};
    return current;
}

// The low four bits pick the button set, the default-button bits the place in it. MB_YESNO |
// MB_DEFBUTTON2 is 0x104: set 4, place 1, so IDNO. With both default bits set the third place
// wins; two-button boxes have no third button and give their first.
int DefaultAnswer(unsigned type)
{
    const unsigned buttons = type & MB_TYPEMASK;
    int second = 0;
    if (type & MB_DEFBUTTON2)
        second = 1;
    if (type & MB_DEFBUTTON3)
        second = 2;
    switch (buttons) {
    case MB_OKCANCEL: {
        const int answers[] = {IDOK, IDCANCEL, IDOK};
        return answers[second];
    }
    case MB_ABORTRETRYIGNORE: {
        const int answers[] = {IDABORT, IDRETRY, IDIGNORE};
        return answers[second];
    }
    case MB_YESNOCANCEL: {
        const int answers[] = {IDYES, IDNO, IDCANCEL};
        return answers[second];
    }
    case MB_YESNO: {
        const int answers[] = {IDYES, IDNO, IDYES};
        return answers[second];
    }
    case MB_RETRYCANCEL: {
        const int answers[] = {IDRETRY, IDCANCEL, IDRETRY};
        return answers[second];
    }
    default:
        return IDOK;
    }
}

}  // namespace detail_messageservice

MessageService& Messages()
{
    MessageService* service = detail_messageservice::Current().load();
    return service ? *service : detail_messageservice::BuiltIn();
}

// An installed service must outlive every call still running on it, as only its address is kept.
void SetMessageService(MessageService* service)
{
    detail_messageservice::Current().store(service);
}

int DoMessageBox(const std::string& text, unsigned type, unsigned helpId)
{
    return Messages().Show(text, std::string(), type, helpId);
}

int RecordingMessageService::Show(const std::string& text, const std::string& caption,
                                  unsigned type, unsigned helpId)
{
    std::lock_guard<std::mutex> lock(mutex_);
    int answer = detail_messageservice::DefaultAnswer(type);
    // A queued answer is taken as given, whether or not the box has such a button.
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back(Shown{text, caption, type, helpId, answer});
    return answer;
}

void RecordingMessageService::QueueAnswer(int answer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(answer);
}

void RecordingMessageService::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    shown_.clear();
    answers_.clear();
}

// Takes no lock, unlike Show, so it must not run while another thread may still show a box.
std::vector<std::string> RecordingMessageService::texts() const
{
    std::vector<std::string> result;
    result.reserve(shown_.size());
    for (const Shown& s : shown_)
        result.push_back(s.text);
    return result;
}

ScopedRecordingMessages::ScopedRecordingMessages()
    : previous_(detail_messageservice::Current().load())
{
    SetMessageService(&service_);
}

// Runs before service_ is destroyed, so the pointer is moved off it in time. Nested objects must
// end in reverse order, or a recorder that is already gone would be put back.
ScopedRecordingMessages::~ScopedRecordingMessages()
{
    SetMessageService(previous_);
}

int ShowMessageId(unsigned stringId, unsigned type, int helpId, unsigned helpBase)
{
    // With stringId 100, helpId -1 and helpBase 4096 the help context is 4196; with helpId 7 it is
    // 4103.
    const unsigned help = helpId == -1 ? stringId : static_cast<unsigned>(helpId);
    return Messages().Show(LoadString(stringId), std::string(), type, help + helpBase);
}

int ShowMessageIdAlt(const std::string& text, unsigned type, int helpId, unsigned helpBase)
{
    return Messages().Show(text, std::string(), type, static_cast<unsigned>(helpId) + helpBase);
}

int ShowMessageIdWithIcon(unsigned stringId, unsigned type, unsigned /*iconId*/, unsigned helpId)
{
    return Messages().Show(LoadString(stringId), std::string(), type, helpId);
}

void ReportComError(long /*result*/) {}

}  // namespace platform
