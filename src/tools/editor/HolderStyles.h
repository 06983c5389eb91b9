#pragma once
// The ISO holder styles of external turning tools and boring bars: letter,
// index and standard approach angle, and the check of a non-standard
// letter typed by the user.
#include <string>

namespace tooleditor {

enum class HolderKind { External, Bar };

struct HolderStyleChoice {
    int index = -1;
    std::string letter;
    double approachAngle = 0.0;
};

// The index of the non-standard style: 19 external, 6 bar.
int NonStandardStyleIndex(HolderKind kind);
int StandardStyleCount(HolderKind kind);
// A standard button (0 to count-1) or the non-standard button (its index):
// the letter and angle it gives (the non-standard one: empty and 0).
HolderStyleChoice ChooseHolderStyle(HolderKind kind, int index);
// The index of a stored letter: the non-standard index for any letter not
// in the table and for an empty one.
int HolderStyleIndex(HolderKind kind, const std::string& letter);
// The entry of a non-standard style, upper-cased: 0 when acceptable,
// else the message id (40068 empty, 40069 a standard letter).
unsigned CheckNonStandardStyle(HolderKind kind, std::string& entered);

}  // namespace tooleditor
