#include "simulation/control/CollectedMessages.h"

namespace simulation {

std::string CollectedMessagesText(const std::vector<ReportedMessage>& messages, std::size_t listed)
{
    struct Group {
        std::string text;
        std::vector<long> motions;
    };
    std::vector<Group> groups;
    for (const ReportedMessage& message : messages) {
        Group* group = nullptr;
        for (Group& g : groups)
            if (g.text == message.text)
                group = &g;
        if (group == nullptr) {
            groups.push_back({message.text, {}});
            group = &groups.back();
        }
        group->motions.push_back(message.motionIndex + 1);
    }
    std::string all;
    for (const Group& group : groups) {
        std::string numbers;
        const std::size_t shown = group.motions.size() <= listed ? group.motions.size() : listed;
        for (std::size_t i = 0; i < shown; ++i)
            numbers += (i == 0 ? "" : ", ") + std::to_string(group.motions[i]);
        if (shown < group.motions.size())
            numbers += " ... and " + std::to_string(group.motions.size() - shown) + " more";
        all += (all.empty() ? "" : "\n") + group.text + " (" + numbers + ")";
    }
    return all;
}

}  // namespace simulation
