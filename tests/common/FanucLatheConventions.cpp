/*
 * Reads an NC program line by line and collects a message for each convention it breaks. Parse
 * splits a line into letter and number words, and Checker passes the resulting block through a
 * fixed series of checks that share modal state: spindle, speed, feed, motion code, position,
 * offset and nose compensation. That state carries over from block to block, so a checker serves
 * one program, read once from top to bottom. Inside a subprogram body the checks that depend on
 * the caller's state are held back, since the body is read where it is written and not where it is
 * called.
 */
#include "common/FanucLatheConventions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tavotest {

namespace detail_FanucLatheConventions {

// The text is kept beside the value because leading zeros matter in a T word: T0101 has the value
// 101 but the text "0101".
struct Word {
    char letter;
    std::string text;  // the number as written
    double value;
};

struct Block {
    int line = 0;
    std::vector<Word> words;
    std::string comment;  // the first comment of the block, as written

    bool Has(char letter) const {
        for (const Word& w : words)
            if (w.letter == letter) return true;
        return false;
    }
    // Compares by value, so G1 and G01 are the same code, while G50.2 does not pass for G50. All
    // words of the letter are looked at, because a block may hold several G codes.
    bool HasCode(char letter, int code) const {
        for (const Word& w : words)
            if (w.letter == letter && std::lround(w.value) == code && std::fabs(w.value - code) < 1e-9) return true;
        return false;
    }
    // Gives the first word of the letter, or null. The pointer leads into this block's own words
    // and is good only while the block lives.
    const Word* Find(char letter) const {
        for (const Word& w : words)
            if (w.letter == letter) return &w;
        return nullptr;
    }
};

// Accepts any text without failing. "G01 X-10.5 (ROUGH)" gives G with "01", X with "-10.5" and the
// comment "ROUGH". A number must follow its letter directly: a letter with none gets an empty text
// and the value 0, and stray characters are skipped.
Block Parse(const std::string& text, int line) {
    Block block;
    block.line = line;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '(') {
            const std::size_t end = text.find(')', i);
            // A comment that is never closed runs to the end of the line, and the scan stops there
            // too.
            if (block.comment.empty()) block.comment = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        // The cast matters because isalpha is undefined for the negative values a plain char can
        // have.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.' || text[j] == '-' || text[j] == '+'))
            ++j;
        const std::string number = text.substr(i + 1, j - i - 1);
        block.words.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(c))), number,
                               number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr)});
        i = j;
    }
    return block;
}

// G80 counts here as well, so Motion leaves a G80 block before it looks at axis words.
bool IsCycle(const Block& b) {
    for (int code : {70, 71, 72, 73, 74, 75, 76, 80, 83, 84, 85, 90, 92, 94})
        if (b.HasCode('G', code)) return true;
    return false;
}

class Checker {
public:
    // Only a reference to the stock is kept, so the stock must outlive the checker.
    explicit Checker(const FanucLatheStock& stock) : stock_(stock) {}

    void Run(const std::string& program) {
        std::istringstream in(program);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            // Counted before any line is skipped, so a fault's number matches the line in the
            // program text.
            ++line;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            if (text.empty() || text == "%") continue;
            Take(Parse(text, line));
        }
    }

    std::vector<std::string> faults;

private:
    const FanucLatheStock& stock_;
    bool inBody_ = false, mainSeen_ = false;
    bool spindle_ = false, speedGiven_ = false;
    // Set by a subprogram call or start and cleared by the next motion, which must not rely on
    // modal words from before.
    bool restate_ = false;
    bool cancelled_ = false;  // a G80 since the last motion
    // Starts as G00, so axis words ahead of any motion code count as a rapid move.
    int motion_ = 0;
    // Each axis becomes known with its first absolute word, and both are unknown again after a
    // return to the reference point.
    bool xKnown_ = false, zKnown_ = false;
    double x_ = 0.0, z_ = 0.0;
    double feed_ = -1.0;          // the F in force; below 0 while none was given
    bool offsetChanged_ = false;  // a tool change since the last motion
    bool compensated_ = false;    // G41 or G42 in force
    // The N number of the last block of a roughing cycle's profile, or -1 when no profile is being
    // skipped.
    long skipUntil_ = -1;
    // Two maps, one for each direction, so that both a name with two T words and a T word with two
    // names are found.
    std::map<std::string, std::string> toolWordOfName_;
    std::map<std::string, std::string> nameOfToolWord_;

    void Fault(const Block& b, const std::string& why) {
        faults.push_back("line " + std::to_string(b.line) + ": " + why);
    }

    // Whether the tool stands clear of the stock: above its diameter or in
    // front of its face. A position not known yet is not judged.
    void ExpectClear(const Block& b, const char* what) {
        if (inBody_ || !xKnown_ || !zKnown_) return;
        // One axis clear is enough. With a diameter of 50 and the face at 0, X40 Z-5 is inside,
        // while X50 Z-5 and X40 Z2 are clear.
        if (x_ >= stock_.diameter - 0.001 || z_ >= stock_.faceZ - 0.001) return;
        std::ostringstream why;
        why << what << " with the tool inside the stock at X" << x_ << " Z" << z_;
        Fault(b, why.str());
    }

    void Take(const Block& b) {
        // A block whose only word is O starts a program; a comment beside it does not count as a
        // word. The first one is the main program, and each later one opens a subprogram body.
        if (b.words.size() == 1 && b.words[0].letter == 'O') {
            if (mainSeen_) {
                inBody_ = true;
                restate_ = true;
            }
            mainSeen_ = true;
            return;
        }
        if (const Word* n = b.Find('N'); n != nullptr && skipUntil_ >= 0) {
            // The finishing contour of a roughing cycle: the cycle ran it.
            if (std::lround(n->value) <= skipUntil_) {
                // After a cycle with P100 Q200, numbered blocks up to N200 are passed over, and
                // N200 itself ends the skipping.
                if (std::lround(n->value) == skipUntil_) skipUntil_ = -1;
                if (SwitchesCompensation(b)) Fault(b, "the nose compensation switched in a cycle's profile");
                return;
            }
        }
        // The order matters. ToolWord clears the spindle and speed first, so an S and M03 in the
        // same block count for the new tool. It also runs before Compensation, so a G40 in the
        // tool change block comes too late. Motion is last, when the spindle and feed of the block
        // are already in force.
        ToolWord(b);
        SpeedWords(b);
        FeedWord(b);
        MachineCodes(b);
        Compensation(b);
        Motion(b);
    }

    static bool SwitchesCompensation(const Block& b) {
        return b.HasCode('G', 40) || b.HasCode('G', 41) || b.HasCode('G', 42);
    }

    // G41 and G42 start the compensation on a linear move (G00 or G01) of
    // their own block; G40 ends it, and it is off before every tool change.
    void Compensation(const Block& b) {
        if (b.HasCode('G', 40)) compensated_ = false;
        if (!b.HasCode('G', 41) && !b.HasCode('G', 42)) return;
        // A motion code in the block itself wins over the modal one. After a G01, "G41 X20."
        // passes, while "G41 G02 X20." is a fault.
        int code = motion_;
        for (int c : {0, 1, 2, 3, 32})
            if (b.HasCode('G', c)) code = c;
        const bool moves = b.Has('X') || b.Has('Z') || b.Has('U') || b.Has('W');
        if (IsCycle(b) || !moves || (code != 0 && code != 1))
            Fault(b, "G41/G42 not on a linear move");
        // Set even after a fault, so that a later tool change without G40 is still reported.
        compensated_ = true;
    }

    void ToolWord(const Block& b) {
        const Word* t = b.Find('T');
        if (t == nullptr) return;
        ExpectClear(b, "a tool change");
        if (compensated_) Fault(b, "a tool change with the nose compensation on (no G40 before it)");
        offsetChanged_ = true;
        // The new tool needs its own S and spindle start, whatever ran before.
        spindle_ = false;
        speedGiven_ = false;
        // Without four digits the station and offset cannot be told apart, so the remaining checks
        // are left out.
        if (t->text.size() != 4) {
            Fault(b, "T" + t->text + " is not a tool and offset word of four digits");
            return;
        }
        // T0305 is station 3 with offset 5.
        const int tool = std::atoi(t->text.substr(0, 2).c_str());
        const int offset = std::atoi(t->text.substr(2, 2).c_str());
        if (tool < 1 || tool > stock_.toolCount)
            Fault(b, "T" + t->text + " names no station of a turret of " + std::to_string(stock_.toolCount));
        if (offset == 0) Fault(b, "T" + t->text + " cancels the tool offset");
        if (b.comment.empty()) return;
        // emplace leaves an existing entry alone, so the first T word seen for a name stays the
        // one that later uses are measured against.
        const auto [word, fresh] = toolWordOfName_.emplace(b.comment, t->text);
        if (!fresh && word->second != t->text)
            Fault(b, "the tool " + b.comment + " was T" + word->second + " before, now T" + t->text);
        const auto [name, freshName] = nameOfToolWord_.emplace(t->text, b.comment);
        if (!freshName && name->second != b.comment)
            Fault(b, "T" + t->text + " names " + b.comment + " here and " + name->second + " before");
    }

    // An S with G50 sets the speed limit and not a running speed, so it needs no G96 or G97 and
    // does not allow a spindle start.
    void SpeedWords(const Block& b) {
        const bool mode = b.HasCode('G', 96) || b.HasCode('G', 97);
        if (mode && !b.Has('S')) Fault(b, "G96/G97 without its S");
        if (b.Has('S') && !mode && !b.HasCode('G', 50)) Fault(b, "S without the G96 or G97 it means");
        // An S without its mode still counts as given, so the one omission is not reported again
        // at the spindle start.
        if (b.Has('S') && !b.HasCode('G', 50)) speedGiven_ = true;
    }

    void FeedWord(const Block& b) {
        const Word* f = b.Find('F');
        if (f == nullptr) return;
        // Written as a negation of "above 0", so zero, negative and missing numbers are all
        // caught.
        if (!(f->value > 0.0)) Fault(b, "F" + f->text + ": a feed that never moves the tool");
        if (!inBody_) feed_ = f->value;
    }

    // A block of nothing but a motion to where the tool already stands:
    // the control runs it for nothing, or, with a drilling cycle in force,
    // cuts the hole again. The first motion after a tool change is not
    // judged: the new offset moves the tool with the same coordinates.
    bool MovesNothing(const Block& b) const {
        // Motion calls this only for blocks with an axis word. With the tool at X50 Z2, "G00 X50.
        // Z2." moves nothing, but any further word, such as an M code, makes the block count as
        // useful.
        if (inBody_ || offsetChanged_ || !xKnown_ || !zKnown_) return false;
        for (const Word& w : b.words) {
            if (w.letter == 'N') continue;
            if (w.letter == 'G' && (std::fabs(w.value) < 1e-9 || std::fabs(w.value - 1.0) < 1e-9)) continue;
            if (w.letter == 'X' && std::fabs(w.value - x_) < 1e-9) continue;
            if (w.letter == 'Z' && std::fabs(w.value - z_) < 1e-9) continue;
            if ((w.letter == 'U' || w.letter == 'W') && std::fabs(w.value) < 1e-9) continue;
            return false;
        }
        return true;
    }

    void MachineCodes(const Block& b) {
        if (b.HasCode('M', 3) || b.HasCode('M', 4)) {
            if (!speedGiven_ && !inBody_) Fault(b, "the spindle starts with no S given for the tool");
            spindle_ = true;
        }
        if (b.HasCode('M', 5)) spindle_ = false;
        if (b.HasCode('M', 98)) restate_ = true;
        if (b.HasCode('G', 80) && !inBody_) cancelled_ = true;
        if (b.HasCode('M', 99)) inBody_ = false;
        if (b.HasCode('G', 28)) {
            // Checked against the position before the return, which is then forgotten. ExpectClear
            // stays silent until both axes have been given again.
            ExpectClear(b, "the return to the reference point");
            xKnown_ = zKnown_ = false;
        }
    }

    void Motion(const Block& b) {
        // A reference return and a coordinate setting move nothing the part sees.
        if (b.HasCode('G', 28) || b.HasCode('G', 50)) return;
        // Stays -1 when the block states no motion code itself. The rules on restating a code look
        // at this, while the spindle and feed rules use the modal motion_.
        int code = -1;
        for (int c : {0, 1, 2, 3, 32})
            if (b.HasCode('G', c)) code = c;
        if (code >= 0) motion_ = code;
        const bool cycle = IsCycle(b);
        const bool moves = b.Has('X') || b.Has('Z') || b.Has('U') || b.Has('W');
        if (cycle) {
            if (!spindle_ && !inBody_) Fault(b, "a cycle with the spindle stopped");
            // A hole cycle whose bottom is the stock's face, or in front of
            // it, drills nothing.
            const bool hole = b.HasCode('G', 83) || b.HasCode('G', 84) || b.HasCode('G', 85) ||
                              (b.HasCode('G', 74) && !b.Has('X') && !b.Has('U') && b.Has('Z'));
            // With the face at 0, a cycle to Z-20 drills and one to Z0 is a fault.
            if (const Word* z = b.Find('Z'); hole && z != nullptr && !inBody_ && z->value >= stock_.faceZ - 0.001)
                Fault(b, "a hole cycle to Z" + z->text + ", which drills nothing in front of the stock's face");
            const Word *p = b.Find('P'), *q = b.Find('Q');
            // P and Q mark the block that names the profile that follows. G70 has them too but is
            // left out, because its profile has already been passed and there is nothing ahead to
            // skip.
            if ((b.HasCode('G', 71) || b.HasCode('G', 72) || b.HasCode('G', 73)) && p != nullptr && q != nullptr)
                skipUntil_ = std::lround(q->value);
            // A cycle ends where it began.
            return;
        }
        // A block without axis words leaves cancelled_ and restate_ waiting for the first real
        // motion.
        if (!moves) return;
        if (cancelled_) {
            if (code < 0) Fault(b, "the first motion after a G80 states no G code");
            cancelled_ = false;
        }
        if (restate_) {
            if (code < 0) Fault(b, "the first motion after a subprogram call or start states no G code");
            const bool absolute = b.Has('X') || b.Has('Z');
            // After a call, "G00 X50. Z2." passes and "G00 X50." is a fault. Purely incremental
            // words are not held to this rule.
            if (absolute && !(b.Has('X') && b.Has('Z')))
                Fault(b, "the first motion after a subprogram call or start leaves an axis to the block before");
            restate_ = false;
        }
        // The modal code is used, so a bare "X40." after a G01 counts as a cut.
        if ((motion_ == 1 || motion_ == 2 || motion_ == 3 || motion_ == 32) && !spindle_ && !inBody_)
            Fault(b, "a cut with the spindle stopped");
        if ((motion_ == 1 || motion_ == 2 || motion_ == 3) && !inBody_ && !(feed_ > 0.0))
            Fault(b, "a feed move with no feed in force");
        // Must come before offsetChanged_ is cleared and the position updated, since it compares
        // the block with the state before the move.
        if (MovesNothing(b)) Fault(b, "a block that moves nothing");
        offsetChanged_ = false;
        // A body's words do not touch the tracked position, which belongs to the main program.
        if (inBody_) return;
        if (const Word* w = b.Find('X')) x_ = w->value, xKnown_ = true;
        if (const Word* w = b.Find('Z')) z_ = w->value, zKnown_ = true;
        // Incremental words add to the position: X50 followed by U-2 gives 48, both as diameters.
        // They do not make an unknown axis known.
        if (const Word* w = b.Find('U')) x_ += w->value;
        if (const Word* w = b.Find('W')) z_ += w->value;
    }
};

}  // namespace detail_FanucLatheConventions

::testing::AssertionResult FollowsFanucLatheConventions(const std::string& program, const FanucLatheStock& stock) {
    detail_FanucLatheConventions::Checker checker(stock);
    checker.Run(program);
    if (checker.faults.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    // The failure text carries all faults, one to a line, so a single test run shows them
    // together.
    for (const std::string& fault : checker.faults) result << fault << "\n";
    return result;
}

}  // namespace tavotest
