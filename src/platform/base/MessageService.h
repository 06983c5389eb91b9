#pragma once
// Every message box of the programs goes through one message service, so that
// tests can record what would have been shown and answer as the case needs.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Message box types and answers keep the values the program's code passes around.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_HELP = 0x4000,
    MB_TYPEMASK = 0xF,
    MB_ICONMASK = 0xF0,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows text (UTF-8) with the given caption ("" = the program's title),
    // box type and help context; returns the button pressed (IDOK, IDYES ...).
    virtual int Show(const std::string& text, const std::string& caption, unsigned type,
                     unsigned helpId) = 0;
};

// The service in use. Until one is installed a recording service that answers
// with the default button stands in, so library code never blocks.
MessageService& Messages();
// Installs a service (not owned); nullptr restores the built-in recording one.
void SetMessageService(MessageService* service);

// Shorthand for Messages().Show(text, "", type, helpId).
int DoMessageBox(const std::string& text, unsigned type = MB_OK, unsigned helpId = 0);

// Records every message and answers from a queue; when the queue is empty it
// answers with the box's default button (IDOK, IDYES, IDABORT, IDRETRY; the
// second button when MB_DEFBUTTON2 is set, the third for MB_DEFBUTTON3).
// Boxes may be asked for from several threads at once; look at what was
// shown once they are done.
class RecordingMessageService : public MessageService {
public:
    struct Shown {
        std::string text;
        std::string caption;
        unsigned type = 0;
        unsigned helpId = 0;
        int answer = 0;
    };

    int Show(const std::string& text, const std::string& caption, unsigned type,
             unsigned helpId) override;

    void QueueAnswer(int answer);
    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    const Shown* last() const { return shown_.empty() ? nullptr : &shown_.back(); }
    void clear();

private:
    std::mutex mutex_;
    std::vector<Shown> shown_;
    std::deque<int> answers_;
};

// Installs a recording service for the lifetime of the object (tests).
class ScopedRecordingMessages {
public:
    ScopedRecordingMessages();
    ~ScopedRecordingMessages();
    RecordingMessageService& operator*() { return service_; }
    RecordingMessageService* operator->() { return &service_; }

private:
    RecordingMessageService service_;
    MessageService* previous_;
};

// ---- messages by string id ----
// A box of the given type with help context helpId + helpBase (helpId -1:
// the string id itself).
int ShowMessageId(unsigned stringId, unsigned type, int helpId = -1, unsigned helpBase = 0);
int ShowMessageIdAlt(const std::string& text, unsigned type, int helpId = 0, unsigned helpBase = 0);
// The icon is a resource of the original program and is not shown: the box
// uses the icon its type asks for.
int ShowMessageIdWithIcon(unsigned stringId, unsigned type, unsigned iconId, unsigned helpId = 0);
// Hook for failed calls into outside components: deliberately does nothing.
void ReportComError(long result);

}  // namespace platform
