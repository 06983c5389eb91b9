#pragma once
// The help service: any code may ask for the help topic of a context number
// (a dialog's 0x20000 + template id, a message box's help id, a command's
// 0x10000 + command id) without knowing who shows it. The program installs
// the opener that shows the help window; model libraries only call ShowHelp.
// Until an opener is installed, the requests are recorded, so library code
// and tests never need a window.
#include <string>
#include <vector>

namespace platform {

class HelpService {
public:
    virtual ~HelpService() = default;
    // Shows the topic of the context (0: the guide's contents page).
    virtual void ShowContext(unsigned context) = 0;
    // Shows a help file of its own (a plug-in's); false when it cannot be shown.
    virtual bool ShowFile(const std::string& path) = 0;
};

// Asks the installed service for the topic of the context.
void ShowHelp(unsigned context);
// Asks the installed service to show a help file; false when it could not.
bool ShowHelpFile(const std::string& path);

// Installs a service (not owned); nullptr restores the built-in recording one.
void SetHelpService(HelpService* service);
// The installed service; nullptr while the built-in recording one serves.
HelpService* GetHelpService();

// Keeps what was asked for; files are "shown" when they exist.
class RecordingHelpService : public HelpService {
public:
    void ShowContext(unsigned context) override { contexts_.push_back(context); }
    bool ShowFile(const std::string& path) override;

    const std::vector<unsigned>& contexts() const { return contexts_; }
    const std::vector<std::string>& files() const { return files_; }
    void clear()
    {
        contexts_.clear();
        files_.clear();
    }

private:
    std::vector<unsigned> contexts_;
    std::vector<std::string> files_;
};

// Installs a recording service for the lifetime of the object (tests).
class ScopedRecordingHelp {
public:
    ScopedRecordingHelp();
    ~ScopedRecordingHelp();
    ScopedRecordingHelp(const ScopedRecordingHelp&) = delete;
    ScopedRecordingHelp& operator=(const ScopedRecordingHelp&) = delete;
    RecordingHelpService* operator->() { return &service_; }

private:
    RecordingHelpService service_;
    HelpService* previous_;
};

}  // namespace platform
