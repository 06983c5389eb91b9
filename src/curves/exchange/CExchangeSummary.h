#pragma once
// What one import made of a file: the drawing entities it created, the
// entities it read but dropped (missing or unusable data), and those of
// kinds it does not read. The reasons of the first drops are kept, all of
// them go to the error log.
#include <map>
#include <string>
#include <vector>

struct CExchangeSummary {
    int lines = 0;         // lines, standalone or contour members
    int arcs = 0;          // arcs that are not full circles
    int circles = 0;       // full circles
    int points = 0;        // points and one-point patterns
    int centrePoints = 0;  // points put at the centres of circles
    int texts = 0;
    int contours = 0;
    int skipped = 0;       // read but not created
    int ignored = 0;       // entities of kinds that are not imported
    std::vector<std::string> reasons;  // the first reasons for skipping
    std::map<std::string, int> ignoredKinds;  // how many of each kind were not read

    static constexpr std::size_t kMaxReasons = 100;

    // Counts one entity of a kind that is not imported.
    void Ignore(const std::string& kind)
    {
        ++ignored;
        ++ignoredKinds[kind];
    }
    // "ELLIPSE 1, INSERT 2", or "" when nothing was passed over.
    std::string IgnoredKindsText() const
    {
        std::string text;
        for (const auto& kind : ignoredKinds)
            text += (text.empty() ? "" : ", ") + kind.first + " " + std::to_string(kind.second);
        return text;
    }
    int Created() const { return lines + arcs + circles + points + centrePoints + texts + contours; }
    // Counts one skip; returns true while its reason is still to be logged.
    bool Skip(const std::string& reason)
    {
        ++skipped;
        if (reasons.size() >= kMaxReasons)
            return false;
        reasons.push_back(reason);
        return true;
    }
};
