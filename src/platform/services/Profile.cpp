/*
 * Reads and writes persistent settings through QSettings, opening a fresh object for each call.
 * The getters and writers build one key from section and entry, and the writers sync before they
 * return, so their result tells whether the store accepted the change. The only state kept here
 * between calls is the path of the test file, guarded by a mutex.
 */
#include "platform/services/Profile.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>

namespace platform {
namespace detail_profile {

std::mutex& PathMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& TestingPath()
{
    static std::string path;
    return path;
}

std::unique_ptr<QSettings> OpenSettings()
{
    std::string path;
    {
        // Copies the path under the lock and frees the lock before QSettings is built, so no file
        // work happens while it is held.
        std::lock_guard<std::mutex> lock(PathMutex());
        path = TestingPath();
    }
    if (!path.empty())
        return std::make_unique<QSettings>(QString::fromStdString(path), QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("VARNE"), QStringLiteral("Lorvo_Zeza 8.1"));
}

QString Key(const std::string& section, const std::string& entry)
{
    // The slash is the QSettings group separator: section Config and entry Port give Config/Port.
    // RemoveProfileEntry relies on this to drop a section as one group.
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(entry);
}

bool Synced(QSettings& settings)
{
    // setValue may only change memory, so the sync must come before status() for a failed write to
    // show in the result.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace detail_profile

int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue)
{
    auto settings = detail_profile::OpenSettings();
    const QVariant value = settings->value(detail_profile::Key(section, entry));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int result = value.toInt(&ok);
    // An INI file holds numbers as text, so an entry can exist and still not be an int: "abc"
    // gives the default.
    return ok ? result : defaultValue;
}

bool WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    auto settings = detail_profile::OpenSettings();
    settings->setValue(detail_profile::Key(section, entry), value);
    return detail_profile::Synced(*settings);
}

std::string GetProfileString(const std::string& section, const std::string& entry,
                             const std::string& defaultValue)
{
    auto settings = detail_profile::OpenSettings();
    const QVariant value = settings->value(detail_profile::Key(section, entry));
    // Only a missing entry gives the default; a stored empty string comes back empty.
    if (!value.isValid())
        return defaultValue;
    return value.toString().toStdString();
}

bool WriteProfileString(const std::string& section, const std::string& entry,
                        const std::string& value)
{
    auto settings = detail_profile::OpenSettings();
    settings->setValue(detail_profile::Key(section, entry), QString::fromStdString(value));
    return detail_profile::Synced(*settings);
}

std::string GetProfileBinary(const std::string& section, const std::string& entry)
{
    auto settings = detail_profile::OpenSettings();
    const QByteArray bytes = settings->value(detail_profile::Key(section, entry)).toByteArray();
    // The explicit length keeps zero bytes inside the data. A missing entry gives an empty string,
    // the same as an empty stored one.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool WriteProfileBinary(const std::string& section, const std::string& entry,
                        const std::string& bytes)
{
    auto settings = detail_profile::OpenSettings();
    settings->setValue(detail_profile::Key(section, entry),
                       QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return detail_profile::Synced(*settings);
}

void RemoveProfileEntry(const std::string& section, const std::string& entry)
{
    auto settings = detail_profile::OpenSettings();
    if (entry.empty())
        settings->remove(QString::fromStdString(section));
    else
        settings->remove(detail_profile::Key(section, entry));
    settings->sync();
}

void SyncProfile()
{
    detail_profile::OpenSettings()->sync();
}

void SetProfileFileForTesting(const std::string& iniPath)
{
    std::lock_guard<std::mutex> lock(detail_profile::PathMutex());
    detail_profile::TestingPath() = iniPath;
}

}  // namespace platform
