/*
 * Gathers the messages into groups of equal text, each with its motion numbers and its distinct NC
 * lines, then writes one row per group. Whether a row names lines or motions is settled only after
 * all messages are in.
 */
#include "simulation/control/CollectedMessages.h"

#include <algorithm>

namespace simulation {

std::string CollectedMessagesText(const std::vector<ReportedMessage>& messages, std::size_t listed)
{
    struct Group {
        std::string text;
        std::vector<long> motions;
        std::vector<long> lines;
    };
    std::vector<Group> groups;
    for (const ReportedMessage& message : messages) {
        Group* group = nullptr;
        for (Group& g : groups)
            if (g.text == message.text)
                group = &g;
        if (group == nullptr) {
            // Growing the vector may move the groups, so the pointer is taken after the push and
            // used only for this message.
            groups.push_back({message.text, {}, {}});
            group = &groups.back();
        }
        group->motions.push_back(message.motionIndex + 1);
        // A block of many motions meets the blank at each: its line once.
        if (message.ncLine > 0 &&
            std::find(group->lines.begin(), group->lines.end(), message.ncLine) == group->lines.end())
            group->lines.push_back(message.ncLine);
    }
    std::string all;
    for (const Group& group : groups) {
        // Lines when every message of the text came from a block.
        const bool byLine = !group.lines.empty() &&
                            std::all_of(messages.begin(), messages.end(), [&group](const ReportedMessage& m) {
                                return m.text != group.text || m.ncLine > 0;
                            });
        const std::vector<long>& numbers = byLine ? group.lines : group.motions;
        std::string listedText = byLine ? (numbers.size() == 1 ? "line " : "lines ") : "";
        const std::size_t shown = numbers.size() <= listed ? numbers.size() : listed;
        for (std::size_t i = 0; i < shown; ++i)
            listedText += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
        // With five numbers and a limit of 2, two are listed and "3 more" follows.
        if (shown < numbers.size())
            listedText += " ... and " + std::to_string(numbers.size() - shown) + " more";
        all += (all.empty() ? "" : "\n") + group.text + " (" + listedText + ")";
    }
    return all;
}

}  // namespace simulation
