/*
 * Starts outside programs through QProcess, either detached or waited for. Both ways first resolve
 * and check the program, then prepare the process and start it. Failures return false and hand the
 * caller an errno value, chosen here where Qt supplies none.
 */
#include "platform/services/ProcessStarter.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cerrno>

#include <unistd.h>

namespace platform {
namespace detail_processstarter {

// Why a program cannot be started, as far as can be told beforehand.
int CheckProgram(const std::string& program, QString& resolved)
{
    if (program.empty())
        return ENOENT;
    // A bare name is searched for in PATH; one with a slash, such as "./tool", is taken as it is,
    // relative to this process's current directory.
    if (program.find('/') == std::string::npos) {
        resolved = QStandardPaths::findExecutable(QString::fromStdString(program));
        return resolved.isEmpty() ? ENOENT : 0;
    }
    resolved = QString::fromStdString(program);
    // Existence is tested first so that a missing file and one without execute permission give
    // different codes.
    if (::access(program.c_str(), F_OK) != 0)
        return ENOENT;
    if (::access(program.c_str(), X_OK) != 0)
        return EACCES;
    return 0;
}

void Prepare(QProcess& process, const QString& program, const std::vector<std::string>& arguments,
             const std::string& workingFolder)
{
    // Arguments go over as a list with no shell between, so spaces and quotes need no escaping.
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    process.setProgram(program);
    process.setArguments(args);
    if (!workingFolder.empty())
        process.setWorkingDirectory(QString::fromStdString(workingFolder));
}

bool Fail(int* error, int code)
{
    // Callers may pass null when the reason does not matter.
    if (error != nullptr)
        *error = code;
    return false;
}

}  // namespace detail_processstarter

bool ProcessStarter::StartDetached(const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   const std::string& workingFolder, int* error)
{
    QString resolved;
    if (int err = detail_processstarter::CheckProgram(program, resolved))
        return detail_processstarter::Fail(error, err);
    QProcess process;
    detail_processstarter::Prepare(process, resolved, arguments, workingFolder);
    // A child that reads its input gets end of file at once.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        return detail_processstarter::Fail(error, ENOEXEC);
    return true;
}

bool ProcessStarter::Run(const std::string& program, const std::vector<std::string>& arguments,
                         int* exitCode, const std::string& workingFolder, int timeoutMs, int* error)
{
    QString resolved;
    if (int err = detail_processstarter::CheckProgram(program, resolved))
        return detail_processstarter::Fail(error, err);
    QProcess process;
    detail_processstarter::Prepare(process, resolved, arguments, workingFolder);
    // The child's output goes straight to this process's own output and error streams.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return detail_processstarter::Fail(error, ENOEXEC);
    // Any negative timeout becomes -1, which Qt takes as no limit.
    if (!process.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs)) {
        process.kill();
        // Waits for the killed child to end before the QProcess is destroyed.
        process.waitForFinished();
        return detail_processstarter::Fail(error, ETIMEDOUT);
    }
    // A crashed program has no meaningful exit code, so exitCode stays untouched.
    if (process.exitStatus() != QProcess::NormalExit)
        return detail_processstarter::Fail(error, ECHILD);
    // A nonzero exit code still returns true; callers must look at exitCode themselves.
    if (exitCode != nullptr)
        *exitCode = process.exitCode();
    return true;
}

}  // namespace platform
