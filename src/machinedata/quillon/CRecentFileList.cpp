/*
 * Keeps a short most-recent-first list of paths in QSettings. Adding a path reads the stored list,
 * builds a new one with that path in front and rewrites the slots.
 */
#include "machinedata/quillon/CRecentFileList.h"

#include <QSettings>
#include <QString>

namespace quillon {

namespace detail_recent {

constexpr int kRecentCount = 4;

QString Key(int index) { return QStringLiteral("Recent File List/File%1").arg(index + 1); }

}  // namespace detail_recent

std::vector<std::string> RecentFiles()
{
    QSettings settings(QStringLiteral("VARNE"), QStringLiteral("Quillon"));
    std::vector<std::string> files;
    for (int i = 0; i < detail_recent::kRecentCount; ++i) {
        const QString value = settings.value(detail_recent::Key(i)).toString();
        // Empty or absent slots are skipped, so the result has no gaps and may be shorter than
        // kRecentCount.
        if (!value.isEmpty())
            files.push_back(value.toStdString());
    }
    return files;
}

void AddRecentFile(const std::string& path)
{
    std::vector<std::string> files = RecentFiles();
    std::vector<std::string> updated{path};
    // Leaving out the old copy of path moves it to the front instead of listing it twice: A, B, C,
    // D plus C gives C, A, B, D.
    for (const std::string& f : files)
        if (f != path && updated.size() < static_cast<std::size_t>(detail_recent::kRecentCount))
            updated.push_back(f);
    QSettings settings(QStringLiteral("VARNE"), QStringLiteral("Quillon"));
    for (int i = 0; i < detail_recent::kRecentCount; ++i) {
        // Slots beyond the new list are removed so that no stale entry is read back later.
        if (i < static_cast<int>(updated.size()))
            settings.setValue(detail_recent::Key(i), QString::fromStdString(updated[static_cast<std::size_t>(i)]));
        else
            settings.remove(detail_recent::Key(i));
    }
}

}  // namespace quillon
