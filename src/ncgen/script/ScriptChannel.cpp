/*
 * Exchanges JSON objects over a file descriptor, one compact object per line. Compact JSON escapes
 * line feeds inside strings, so a raw line feed can only end a message. Receive keeps bytes read
 * beyond that end in buffer_ for the next call.
 */
#include "ncgen/script/ScriptChannel.h"

#include <QJsonDocument>

#include <cerrno>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace ncgen {

namespace detail_ScriptChannel {

// A socket takes MSG_NOSIGNAL, so a host that is gone gives an error
// instead of SIGPIPE; anything else (a pipe in a test) is written plainly.
ssize_t WriteSome(int fd, const char* data, std::size_t size)
{
    const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == ENOTSOCK)
        return ::write(fd, data, size);
    return sent;
}

}  // namespace detail_ScriptChannel

bool ScriptChannel::Send(const QJsonObject& message)
{
    QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact);
    line.append('\n');
    const char* data = line.constData();
    std::size_t left = static_cast<std::size_t>(line.size());
    // One write may take only part of the line, so the rest is sent until nothing is left.
    while (left > 0) {
        const ssize_t sent = detail_ScriptChannel::WriteSome(fd_, data, left);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        left -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ScriptChannel::Receive(QJsonObject& message)
{
    std::size_t end = buffer_.find('\n');
    char chunk[65536];
    while (end == std::string::npos) {
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        // Only the new bytes are searched; the earlier ones held no line feed.
        const std::size_t searched = buffer_.size();
        buffer_.append(chunk, static_cast<std::size_t>(got));
        end = buffer_.find('\n', searched);
    }
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(buffer_.data(), static_cast<int>(end)), &error);
    // Erased only after parsing, since fromRawData does not copy the buffer, but before the check,
    // so a malformed line is consumed and the next call starts after it.
    buffer_.erase(0, end + 1);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    message = document.object();
    return true;
}

}  // namespace ncgen
