#pragma once
// The messages a simulation run reports while one of its boxes is open are
// shown together in the next box. A run that touches the blank at hundreds
// of motions must still give a box that fits the screen: each message text
// stands once, with the numbers of the first few motions it names and how
// many more there are.
#include <cstddef>
#include <string>
#include <vector>

namespace simulation {

struct ReportedMessage {
    std::string text;
    long motionIndex = 0;  // zero-based; shown from 1
    int ncLine = 0;        // the NC program's 1-based line, 0 when none
};

// One line per distinct text, in the order the texts first came:
// "text (4)", "text (4, 9, 12)", or with more than `listed` motions
// "text (4, 9, ... and 437 more)". Messages of an NC program's blocks
// name the lines instead, each once: "text (line 8)", "text (lines 8, 12)".
std::string CollectedMessagesText(const std::vector<ReportedMessage>& messages, std::size_t listed = 8);

}  // namespace simulation
