#pragma once
// One end of the connection between the program and its script host
// process: messages are JSON objects, one a line. Reading blocks until a
// whole line has come; a closed or broken connection ends both directions
// with false, never with a signal.
#include <QJsonObject>

#include <string>

namespace ncgen {

class ScriptChannel {
public:
    // The channel reads and writes fd; it does not own it.
    explicit ScriptChannel(int fd) : fd_(fd) {}

    bool Send(const QJsonObject& message);
    // false at the end of the connection or on a line that is no JSON object.
    bool Receive(QJsonObject& message);

private:
    int fd_;
    std::string buffer_;
};

}  // namespace ncgen

namespace ncgen {

// How the script host process ends when it cannot go on; 0 when the script
// ran to its end (with or without an error, which it sent before).
struct ScriptHostExit {
    static constexpr int kOutOfMemory = 3;
    static constexpr int kConnectionLost = 4;
};

}  // namespace ncgen
