#pragma once
// The message service of the running programs: a modal QMessageBox over the
// active window, with the buttons and icon of the box type.
#include "platform/base/MessageService.h"

#include <string>

namespace platform {

class QtMessageService : public MessageService {
public:
    explicit QtMessageService(std::string defaultCaption = "TAVO");
    // Safe from any thread: a call from a worker thread is shown by the
    // user-interface thread while the worker waits for the answer.
    int Show(const std::string& text, const std::string& caption, unsigned type,
             unsigned helpId) override;

private:
    int ShowOnGuiThread(const std::string& text, const std::string& caption, unsigned type,
                        unsigned helpId);
    std::string defaultCaption_;
};

}  // namespace platform
