// Questions about the machine that its post data answers.
#include <cmath>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace ncgen {

namespace detail_MachineRules {

// Comparing the lengths first keeps a[i] and b[i] in range and rejects most unequal names early.
// The casts to unsigned char are needed because std::toupper is undefined for negative values,
// which accented letters can give.
bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace detail_MachineRules

// The limits have a slack of 0.001, so rounding noise does not change a speed. With limits 50 and
// 3000, 3000.0005 comes back as it is and 3000.5 becomes 3000.
double CPostProcessor::ClampSpindleSpeed(double speed) const {
    const double minimum = m_post.F64(gpt::kMinSpindle), maximum = m_post.F64(gpt::kMaxSpindle);
    if (speed < minimum - 0.001) return minimum;
    if (speed > maximum + 0.001) return maximum;
    return speed;
}

// Moves speed to an entry of the stepped speed table, which must rise from entry to entry because
// the loops stop at the first one not below speed. Choice 0 looks downwards, 1 upwards, 2 to the
// nearest. With 100, 200, 400 and a speed of 250 they give 200, 400 and 200. Returns 1 when an
// entry was settled on; 0, with speed unchanged, for an empty table, another choice or a speed
// above the table with choice 0.
int CPostProcessor::SnapToSpindleSpeedTable(double& speed, int choice) const {
    const int n = std::min<int>(m_post.I16(gpt::kSpeedCount), gpt::kMaxSpeedEntries);
    if (n < 1) return 0;
    auto t = [&](int i) { return m_post.SpeedTable(i); };
    const double s = speed;
    if (choice == 0) {
        if (s < t(0)) {
            speed = t(0);
            return 1;
        }
        for (int i = 0; i < n; ++i)
            if (!(t(i) < s)) {
                // Index 0 is reached here only when s equals the first entry, since smaller speeds
                // returned above; the test keeps t(i - 1) inside the table.
                speed = i == 0 ? s : t(i - 1);
                return 1;
            }
        // A speed above the last entry stays as it is. SpindleSpeedWord reads this 0 and takes the
        // last entry itself.
        return 0;
    }
    if (choice == 1) {
        if (s > t(n - 1)) {
            speed = t(n - 1);
            return 1;
        }
        for (int i = 0; i < n; ++i)
            if (!(t(i) < s)) {
                speed = t(i);
                return 1;
            }
        return 0;
    }
    if (choice == 2) {
        if (s < t(0)) {
            speed = t(0);
            return 1;
        }
        if (s > t(n - 1)) {
            speed = t(n - 1);
            return 1;
        }
        for (int i = 0; i < n; ++i)
            if (!(t(i) < s)) {
                const double lower = i == 0 ? s : t(i - 1);
                // On a tie the strict comparison picks the higher step: 300 between 200 and 400
                // gives 400.
                speed = std::fabs(s - lower) < std::fabs(t(i) - s) ? lower : t(i);
                return 1;
            }
    }
    return 0;
}

// Limits the speed to the machine's range without the slack of ClampSpindleSpeed, then snaps it to
// the table. The order matters: the snapped value is not limited again. Returns -1 for a choice
// outside 0 to 2, with speed already limited, otherwise the result of the snapping.
int CPostProcessor::FitSpindleSpeed(double& speed) const {
    speed = std::max(speed, m_post.F64(gpt::kMinSpindle));
    speed = std::min(speed, m_post.F64(gpt::kMaxSpindle));
    const int choice = m_post.I16(gpt::kSpeedChoice);
    if (choice < 0 || choice > 2) return -1;
    return SnapToSpindleSpeedTable(speed, choice);
}

// Takes the first gear whose range value is not below the speed, so the ranges are expected in
// rising order. With 500, 1500, 4000 a speed of 1500 takes index 1, because an equal value still
// fits. Entries of 100000 or more are passed over in both loops.
int CPostProcessor::GetGearChangeCode(CBlockToken& token, double speed) const {
    int chosen = -1;
    for (int i = 0; i < gpt::kMaxSpeedEntries && chosen < 0; ++i) {
        const double g = m_post.GearRange(i);
        if (g < 100000.0 && !(speed > g)) chosen = i;
    }
    // The speed is above all the usable ranges, so the gear with the highest one is taken: 5000
    // with the ranges above gives index 2. If no entry is usable, gear 0 supplies the code.
    if (chosen < 0) {
        double highest = 0.0;
        for (int i = 0; i < gpt::kMaxSpeedEntries; ++i) {
            const double g = m_post.GearRange(i);
            if (g < 100000.0 && g > 0.0 && g > highest) {
                highest = g;
                chosen = i;
            }
        }
    }
    token.m_strResult = m_post.GearCode(chosen < 0 ? 0 : chosen);
    return 1;
}

// The first function with the number wins if several share it. Without a match code keeps its old
// content, so the caller must look at the result.
int CPostProcessor::GetMiscFunctionCode(std::string& code, int codeNumber) const {
    for (const auto& f : m_miscFunctions)
        if (f->m_nCodeNumber == codeNumber) {
            code = f->m_strCode;
            return 1;
        }
    return 0;
}

// The reverse way, from name to code number, ignoring case; -1 means no function has that name.
int CPostProcessor::FindMiscFunctionId(const std::string& name) const {
    for (const auto& f : m_miscFunctions)
        if (detail_MachineRules::EqualNoCase(f->m_strName, name)) return f->m_nCodeNumber;
    return -1;
}

// The meaning of key depends on mode: in mode 2 it is the id of a string holding the function's
// name, in mode 3 the code number. Another mode matches nothing and gives 0, leaving minutes
// untouched.
int CPostProcessor::GetMiscFunctionTime(int key, double& minutes, int mode) const {
    for (const auto& f : m_miscFunctions) {
        const bool match =
            (mode == 2 && detail_MachineRules::EqualNoCase(f->m_strName, platform::LoadString(static_cast<unsigned>(key)))) ||
            (mode == 3 && f->m_nCodeNumber == key);
        if (match) {
            // The file gives seconds and callers get minutes: 30 becomes 0.5.
            minutes = f->m_dTime * (1.0 / 60.0);
            return 1;
        }
    }
    return 0;
}

// Works out the ramp values of rapid moves from the rate that choice selects. Both rates must be
// set, even the one not chosen; otherwise the user gets a message, the result is 0 and the three
// members keep their former values.
int CPostProcessor::PrepareRapidTraverse(int choice) {
    const double r1 = m_post.F64(gpt::kRapidRate1), r2 = m_post.F64(gpt::kRapidRate2);
    if (r1 == 0.0 || r2 == 0.0) {
        platform::ShowMessageId(40713, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    const double r = choice == 0 ? r1 : r2;
    const double ta = m_post.F64(gpt::kRapidTime1) / 60.0, td = m_post.F64(gpt::kRapidTime2) / 60.0;
    // A time of zero would divide by zero, so the rate itself stands in; the matching ramp term
    // below is still 0 because it multiplies by that time.
    m_dRapidAcceleration = ta == 0.0 ? r : r / ta;
    m_dRapidDeceleration = td == 0.0 ? r : r / td;
    // Sums half of a times t squared for both ramps. With a rate of 6000 and both times 0.6, ta
    // and td are 0.01, both accelerations 600000, each term 30 and the ramp 60.
    m_dRapidRamp = 0.5 * ta * m_dRapidAcceleration * ta + 0.5 * td * m_dRapidDeceleration * td;
    return 1;
}

int CPostProcessor::CycleSetOfOperation() const { return CycleSetOfType(m_state.operationType); }

// Maps an operation type to the set of cycle data it uses. Several types share one set, and types
// without cycle data give kNoSet, which callers must test before they read from the post.
int CPostProcessor::CycleSetOfType(int operationType) const {
    switch (operationType) {
    case kOpPlainTurn: return gpt::kSetPlainTurn;
    case kOpPlainFace: return gpt::kSetPlainFace;
    case kOpAlongFace:
    case kOpAlongTurn: return gpt::kSetAlongPart;
    case kOpFinishTurn:
    case kOpFinishFace: return gpt::kSetFinish;
    case kOpRadialGroove: return gpt::kSetRadialGroove;
    case kOpFaceGroove: return gpt::kSetFaceGroove;
    case kOpThreading: return gpt::kSetThreading;
    case kOpContourTurn: return gpt::kSetContourTurn;
    case kOpContourFace: return gpt::kSetContourFace;
    case kOpDrilling:
    case kOpCentreDrilling: return gpt::kSetDrilling;
    case kOpPeck: return gpt::kSetPeck;
    case kOpDeep: return gpt::kSetDeep;
    case kOpReaming: return gpt::kSetReaming;
    case kOpTapping:
        // The tap set depends on the hand of the current tool, not on the argument, so the
        // template calls below also read and write the set of that hand. A hand other than 0 or 1
        // has no set.
        return m_state.toolHand == 0 ? gpt::kSetTap1 : (m_state.toolHand == 1 ? gpt::kSetTap2 : gpt::kNoSet);
    case kOpBoring: return gpt::kSetBoring;
    case kOpFinishBore: return gpt::kSetFinishBore;
    case kOpBackSpotface: return gpt::kSetBackSpotface;
    case kOpCountersink: return gpt::kSetCountersink;
    case kOpCounterbore: return gpt::kSetCounterbore;
    default: return gpt::kNoSet;
    }
}

namespace detail_MachineRules {

constexpr int kTapVariantMode = 2474;
constexpr int kTapVariantTemplate = 2488;

// Offsets of a cycle's first and second block template, counted from the start of its set.
struct TemplatePlace {
    int first, second;
};

// The default serves the hole cycles, which share one layout. It would answer for kNoSet too, so
// callers must rule that out first.
TemplatePlace CycleTemplates(int set) {
    switch (set) {
    case gpt::kSetPlainTurn:
    case gpt::kSetPlainFace: return {2050, 4098};
    case gpt::kSetContourTurn:
    case gpt::kSetContourFace: return {2052, 4100};
    case gpt::kSetAlongPart: return {2244, 4292};
    case gpt::kSetFinish: return {1848, 3896};
    case gpt::kSetRadialGroove: return {1572, 2596};
    case gpt::kSetFaceGroove: return {1432, 2456};
    case gpt::kSetThreading: return {1368, 2392};
    default: return {14, 1038};
    }
}

}  // namespace detail_MachineRules

// Tells whether the current operation is written as a canned cycle. The mode at offset 0 of the
// set is read differently by each group: 0 means yes for plain and hole cycles, while contour work
// also takes 1 and looks at the cycle fields of the state. FeedWord relies on this answer.
int CPostProcessor::HasCannedCycle() const {
    using namespace detail_MachineRules;
    const int set = CycleSetOfOperation();
    if (set == gpt::kNoSet) return 0;
    const int mode = m_post.CycleI16(set, 0);
    switch (m_state.operationType) {
    case kOpTapping: {
        // The tap variant has a mode of its own, so the one at offset 0 does not count for it.
        const int m = m_state.tapVariant != 0 ? m_post.CycleI16(set, kTapVariantMode) : mode;
        return m == 0 ? 1 : 0;
    }
    case kOpContourTurn:
    case kOpContourFace:
        // Mode 1 is enough by itself; mode 0 needs cycleA 1 and cycleB 0 as well.
        return mode == 1 || (mode == 0 && m_state.cycleA == 1 && m_state.cycleB == 0) ? 1 : 0;
    case kOpAlongFace:
    case kOpAlongTurn:
    case kOpFinishTurn:
    case kOpFinishFace: return mode == 1 || (mode == 0 && m_state.cycleB == 0) ? 1 : 0;
    case kOpRadialGroove:
    case kOpFaceGroove:
        // Mode 0 accepts cycleC 1 or 2, mode 1 only 2; other modes give no cycle.
        return (mode == 0 && (m_state.cycleC == 1 || m_state.cycleC == 2)) || (mode == 1 && m_state.cycleC == 2)
                   ? 1
                   : 0;
    default: return mode == 0 ? 1 : 0;
    }
}

// Fetches the two block templates of the current cycle. Without a set both strings keep what the
// caller put in them.
void CPostProcessor::GetCycleBlockFormats(std::string& first, std::string& second) const {
    using namespace detail_MachineRules;
    const int set = CycleSetOfOperation();
    if (set == gpt::kNoSet) return;
    const TemplatePlace place = CycleTemplates(set);
    const bool variant = m_state.operationType == kOpTapping && m_state.tapVariant != 0;
    // Only the first template has a tap variant; the second is shared by both kinds.
    first = m_post.CycleText(set, variant ? kTapVariantTemplate : place.first, gpt::kTemplateSize);
    second = m_post.CycleText(set, place.second, gpt::kTemplateSize);
}

// Fetches the contour settings of the turning, facing and finishing sets. Groove, thread and hole
// sets have none: the result is 0 and the outputs stay untouched.
int CPostProcessor::GetCycleContourSettings(int& option, int& placement, std::string& startTpl,
                                            std::string& endTpl) const {
    const int set = CycleSetOfOperation();
    int o, p, s, e;
    switch (set) {
    case gpt::kSetPlainTurn:
    // In these sets four templates lie 1024 apart in the order start, first, end, second: here
    // 1026, 2050, 3074 and 4098. The first and second come from CycleTemplates, so the two tables
    // must be changed together.
    case gpt::kSetPlainFace: o = 1014, p = 1012, s = 1026, e = 3074; break;
    case gpt::kSetContourTurn:
    case gpt::kSetContourFace: o = 1014, p = 1012, s = 1028, e = 3076; break;
    case gpt::kSetAlongPart: o = 1206, p = 1204, s = 1220, e = 3268; break;
    case gpt::kSetFinish: o = 822, p = 820, s = 824, e = 2872; break;
    default: return 0;
    }
    option = m_post.CycleI16(set, o);
    placement = m_post.CycleI16(set, p);
    startTpl = m_post.CycleText(set, s, gpt::kTemplateSize);
    endTpl = m_post.CycleText(set, e, gpt::kTemplateSize);
    return 1;
}

namespace detail_MachineRules {

// The hole cycle set and the place of the wanted template; false for a type
// without a hole cycle.
bool HoleCycleTemplatePlace(int set, int which, int& offset) {
    // The range test needs the hole cycle sets to stand together at the end of the set numbers,
    // from kSetDrilling up to kCycleSetCount.
    if (set < gpt::kSetDrilling || set >= gpt::kCycleSetCount || (which != 0 && which != 1)) return false;
    const TemplatePlace place = CycleTemplates(set);
    offset = which == 0 ? place.first : place.second;
    return true;
}

}  // namespace detail_MachineRules

// False, with text untouched, for a type without a hole cycle or a which other than 0 and 1. For
// tapping this is the usual template, not that of the tap variant.
bool CPostProcessor::GetHoleCycleTemplate(int operationType, int which, std::string& text) const {
    const int set = CycleSetOfType(operationType);
    int offset = 0;
    if (!detail_MachineRules::HoleCycleTemplatePlace(set, which, offset)) return false;
    text = m_post.CycleText(set, offset, gpt::kTemplateSize);
    return true;
}

// Writes to the place GetHoleCycleTemplate reads, as both get their offset from the same helper.
bool CPostProcessor::SetHoleCycleTemplate(int operationType, int which, const std::string& text) {
    const int set = CycleSetOfType(operationType);
    int offset = 0;
    if (!detail_MachineRules::HoleCycleTemplatePlace(set, which, offset)) return false;
    return m_post.PutCycleText(set, offset, gpt::kTemplateSize, text);
}

// Splits the thread pitch between Z and X by the slope of the thread. The points hold Z at index 0
// and X at index 1. The axis with the larger travel keeps the full pitch and the other gets its
// share by the ratio of the travels.
void CPostProcessor::SetThreadPitchComponents(const double start[3], const double end[3]) {
    double pitch = 0.0;
    GetSysVarValue(var::THREAD_PITCH, pitch);
    const double z1 = start[0], x1 = start[1], z2 = end[0], x2 = end[1];
    // No travel along X worth counting: the whole pitch belongs to Z.
    if (std::fabs(x1 - x2) < 1e-5) {
        SetSysVarValue(var::THREAD_PITCH_Z, pitch);
        SetSysVarValue(var::THREAD_PITCH_X, 0.0);
        return;
    }
    if (std::fabs(z1 - z2) < std::fabs(x1 - x2)) {
        // The larger travel is along X; a thread straight along X has no Z share.
        const double k = std::fabs(z2 - z1) < 1e-12 ? 0.0 : std::fabs((x2 - x1) / (z2 - z1));
        SetSysVarValue(var::THREAD_PITCH_X, pitch);
        // With 10 along X and 5 along Z, k is 2, so a pitch of 2 gives 2 for X and 1 for Z.
        SetSysVarValue(var::THREAD_PITCH_Z, k == 0.0 ? 0.0 : pitch / k);
    } else {
        // The Z travel cannot be zero here, as it is at least the X travel, which is 1e-5 or more.
        // With 40 along Z and 10 along X, k is 0.25 and a pitch of 2 gives 0.5 for X.
        const double k = std::fabs((x2 - x1) / (z2 - z1));
        SetSysVarValue(var::THREAD_PITCH_Z, pitch);
        SetSysVarValue(var::THREAD_PITCH_X, pitch * k);
    }
}

bool CPostProcessor::FindWorkCoordCode(int number, std::string& text) const {
    for (const auto& w : m_workCoords)
        if (w->m_nNumber == number) {
            text = w->m_strText;
            return true;
        }
    return false;
}

// Groups tool classes into sides 0, 1 and 2. Class 23 and those outside 7 to 27 belong to none:
// the result is 0 and side is not set.
int CPostProcessor::GetToolSide(int& side) const {
    const int c = m_state.toolClass;
    if (c == 20 || c == 24 || c == 26) side = 1;
    else if (c == 21 || c == 22 || c == 25 || c == 27) side = 2;
    else if (c >= 7 && c <= 19) side = 0;
    else return 0;
    return 1;
}

// Only the facing operations have a cut direction; others return 0 and leave it unset. A contour
// angle of 90 gives 2, -90 gives 1 and other angles 0, compared with a small tolerance because the
// angle is a computed number.
int CPostProcessor::GetCutDirection(int& direction) const {
    const int op = m_state.operationType;
    if (op != kOpPlainFace && op != kOpAlongFace && op != kOpFinishFace && op != kOpContourFace) return 0;
    direction = 0;
    if (std::fabs(m_state.contourAngle - 90.0) < 0.00001) direction = 2;
    else if (std::fabs(m_state.contourAngle + 90.0) < 0.00001) direction = 1;
    return 1;
}

}  // namespace ncgen
