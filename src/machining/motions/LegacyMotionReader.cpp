/*
 * Rebuilds the motions of old documents as current motion objects while an archive loads. A
 * ScopedRead first makes a ReadState active; with the old version flag at 1, the serial classes
 * below, ReadOldRecord and ReadOldSubprogram find that state and take their fields from the
 * archive in stored order. Most motions then pass through Insert, which describes them, generates
 * them from the position of their predecessor and hands them to Place. Place puts them in the
 * operation list or, while inSubprogramList is set, in pendingMotions, from which a new subprogram
 * takes them. The tool in use and the compensation carry over from record to record in the same
 * state.
 */
#include "machining/motions/LegacyMotionReader.h"

#include <cctype>
#include <cstdint>

#include "geometry/entities/CLegacyEntityReader.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CEndOfSubprogram.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMComments.h"
#include "machining/motions/CSMCompensationType.h"
#include "machining/motions/CSMEndOfOperation.h"
#include "machining/motions/CSMFeedMode.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMNCBlock.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMStartOfOperation.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSMachiningPlane.h"
#include "machining/motions/CSMiscFunction.h"
#include "machining/motions/CStartOfSubprogram.h"
#include "machining/motions/CSubProgramHoles.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"
#include "tools/model/form/CToolForm.h"

namespace detail_LegacyMotionReader {

// The state of the innermost ScopedRead, null outside one and not owned here. Serialize gets
// nothing but the archive, so this pointer is how a record finds the lists it must fill.
legacymotions::ReadState* g_state = nullptr;

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative value, which a plain char above 127
    // may be. Bytes are compared one by one, so the equal lengths checked above are a
    // precondition.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The code of a miscellaneous function named in an old record; the default
// stays when the machine has no function of that name.
void TakeMisc(const legacymotions::ReadState& s, const std::string& name, int& code) {
    // Without a name or a lookup the code keeps what the caller put in it, which is 0 for the
    // callers here; -1 is the lookup's answer for a name it does not know.
    if (name.empty() || !s.findMiscFunction) return;
    const int found = s.findMiscFunction(name);
    if (found != -1) code = found;
}

// The tool added last, still owned by the operation list; null without a list or without tools, so
// callers must test it.
CToolData* LastTool(const legacymotions::ReadState& s) {
    if (s.operations == nullptr || s.operations->GetTools().empty()) return nullptr;
    return s.operations->GetTools().back().get();
}

// The old data gives no separate position here, so the tool number serves as the position as well.
std::unique_ptr<CSMToolOffSetNum> ToolRecordFor(const CToolData& tool) {
    auto record = std::make_unique<CSMToolOffSetNum>();
    record->SetToolNumber(tool.nToolNumber);
    record->SetDiameterOffset(tool.nDiameterOffset);
    record->SetToolPosition(tool.nToolNumber);
    record->SetLengthOffset(tool.nLengthOffset);
    return record;
}

// Chooses the form of the descriptions that BuildDescription makes; without a set-up it is false.
bool Diameter(const legacymotions::ReadState& s) { return s.workSetUp != nullptr && s.workSetUp->m_nProgramMode == 1; }

// Generates a record from where the sequence (or the pending subprogram
// motions) left the tool, then puts it in its place.
void Generate(legacymotions::ReadState& s, CSingleMotion& record, CToolData* tool) {
    // Inside the subprogram list the predecessor is the last pending motion, never the last
    // operation. With no predecessor, as for the first motion of a subprogram, the start is the
    // current tool position of the set-up.
    const CMachiningBase* before = nullptr;
    if (s.inSubprogramList != 0) {
        if (!s.pendingMotions.empty()) before = s.pendingMotions.back().get();
    } else if (s.operations != nullptr) {
        before = s.operations->GetLastOperation();
    }
    if (before != nullptr) record.SetCurrentPosition(before->GetCurrentPosition());
    else if (s.workSetUp != nullptr) record.SetCurrentPosition(s.workSetUp->GetCurrentToolPosition());
    if (auto* call = dynamic_cast<CSubprogramCall*>(&record)) call->SetOperationList(s.operations);
    CToolpathContext context;
    context.tool = tool;
    context.workSetUp = s.workSetUp;
    context.drawing = s.drawing;
    context.mode = 4;
    context.flag = tool != nullptr ? 1 : 0;
    // Without a set-up no toolpath is generated, yet the caller still places the record.
    if (s.workSetUp != nullptr) record.GenerateToolpath(context);
}

// Takes ownership. Outside the subprogram list and without an operation list there is nowhere to
// put the record, and it is destroyed on return.
void Place(legacymotions::ReadState& s, std::unique_ptr<CSingleMotion> record) {
    if (s.inSubprogramList != 0) s.pendingMotions.push_back(std::move(record));
    else if (s.operations != nullptr) s.operations->InsertOperation(std::move(record), 9999);
}

// The tail of every motion read here: the tool motion of a tool no motion
// has taken yet (outside the subprogram list), the generation with the tool
// added last, and the place in the sequence or the pending motions.
void Insert(legacymotions::ReadState& s, std::unique_ptr<CSingleMotion> record, bool takesTool) {
    // With one tool in the list, toolUsed at 0 and two feed motions to come, the first call places
    // a tool motion and then the feed motion and sets toolUsed to 1; the second places its feed
    // motion alone. A caller that passes false gets no tool motion in front and a generation
    // without a tool.
    CToolData* tool = takesTool ? LastTool(s) : nullptr;
    if (takesTool && s.inSubprogramList == 0 && s.toolUsed == 0 && tool != nullptr) {
        std::unique_ptr<CSMToolOffSetNum> toolRecord = ToolRecordFor(*tool);
        toolRecord->BuildDescription(Diameter(s));
        Generate(s, *toolRecord, tool);
        Place(s, std::move(toolRecord));
        s.toolUsed = 1;
    }
    record->BuildDescription(Diameter(s));
    // Generation must come before placement: afterwards the pointer is moved away, and the record
    // itself would stand where its predecessor is looked up.
    Generate(s, *record, tool);
    Place(s, std::move(record));
}

// The values are useless but must be consumed in exactly this order (doubles, integers, strings,
// doubles), or the next object in the archive would be read from the wrong byte.
void ReadAndDrop(platform::Archive& ar, int doubles1, int dwords, int strings, int doubles2) {
    for (int i = 0; i < doubles1; ++i) ar.ReadDouble();
    for (int i = 0; i < dwords; ++i) ar.ReadInt32();
    for (int i = 0; i < strings; ++i) ar.ReadString();
    for (int i = 0; i < doubles2; ++i) ar.ReadDouble();
}

// ---- records under the current class names ---------------------------------------------

// The motions: feed, rapid, tool change motion, arc. False for another class.
bool ReadMotionClass(const std::string& name, platform::Archive& ar, legacymotions::ReadState& s) {
    constexpr double U = kUnsetCoordinate;
    if (name == "CSMFeedMotion" || name == "CCRCSMFeedMotion") {
        auto r = std::make_unique<CSMFeedMotion>();
        // The coordinates go into locals first because declarators are evaluated from left to
        // right, while the arguments of a single call have no fixed order. Two reads inside one
        // call could swap the fields.
        const double x = ar.ReadDouble(), y = ar.ReadDouble(), z = ar.ReadDouble();
        r->SetFeedRate(ar.ReadDouble());
        int misc = 0;
        TakeMisc(s, ar.ReadString(), misc);
        r->SetEndPoint(x, y, z, ar.ReadInt32());
        r->SetMiscFunction(misc);
        r->SetCompensation(s.compensation);
        // A failed read shows only in the archive's state, so the record is checked after its last
        // field and freed if it is incomplete. The function still returns true, since the class
        // name was recognised.
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMRapidMotion" || name == "CCRCSMRapidMotion" || name == "CToolChangeMotion") {
        std::unique_ptr<CSMRapidMotion> r;
        // A tool change motion is stored like a rapid and shares its reading, but it takes no
        // compensation below.
        if (name == "CToolChangeMotion") r = std::make_unique<CToolChangeMotion>();
        else r = std::make_unique<CSMRapidMotion>();
        const double x = ar.ReadDouble(), y = ar.ReadDouble(), z = ar.ReadDouble();
        int misc = 0;
        TakeMisc(s, ar.ReadString(), misc);
        r->SetEndPoint(x, y, z, ar.ReadInt32());
        r->SetMiscFunction(misc);
        if (name != "CToolChangeMotion") r->SetCompensation(s.compensation);
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMCircularMotion" || name == "CCRCSMCircularMotion") {
        auto r = std::make_unique<CSMCircularMotion>();
        // The stored order is seven doubles, four integers and a string, and it differs from the
        // order of the setters. Two of the integers and the string are therefore read between
        // setter calls, and the rest waits in locals.
        const double angle = ar.ReadDouble(), cx = ar.ReadDouble(), cy = ar.ReadDouble();
        const double ex = ar.ReadDouble(), ey = ar.ReadDouble(), feed = ar.ReadDouble(), radius = ar.ReadDouble();
        const int centreMode = ar.ReadInt32(), endMode = ar.ReadInt32();
        r->SetDirection(ar.ReadInt32());
        r->SetArcInputType(ar.ReadInt32());
        int misc = 0;
        TakeMisc(s, ar.ReadString(), misc);
        r->SetAngle(angle);
        // The record holds two coordinates for the centre and two for the end, so the third is
        // passed as unset instead of as 0, which would be a real position.
        r->SetCenter(cx, cy, U, centreMode);
        r->SetEndPoint(ex, ey, U, endMode);
        r->SetFeedRate(feed);
        r->SetRadius(radius);
        r->SetMiscFunction(misc);
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else {
        return false;
    }
    return true;
}

// The modal, text and bracket records.
void ReadControlClass(const std::string& name, platform::Archive& ar, legacymotions::ReadState& s) {
    if (name == "CSMSpindleSpeed") {
        auto r = std::make_unique<CSMSpindleSpeed>();
        r->SetDirection(ar.ReadInt32());
        r->SetSpeed(ar.ReadDouble());
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMFeedRate") {
        auto r = std::make_unique<CSMFeedRate>();
        r->SetFeedRate(ar.ReadDouble());
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMFeedMode") {
        auto r = std::make_unique<CSMFeedMode>();
        r->SetFeedMode(ar.ReadInt32());
        int misc = 0;
        TakeMisc(s, ar.ReadString(), misc);
        r->SetMiscFunction(misc);
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMCompensationType") {
        // The compensation that later old motions take stays as it was.
        auto r = std::make_unique<CSMCompensationType>();
        r->SetCompensationType(ar.ReadInt32());
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMToolOffSetNum") {
        const int d = ar.ReadInt32();
        int misc = 0;
        TakeMisc(s, ar.ReadString(), misc);
        const int l = ar.ReadInt32(), t = ar.ReadInt32();
        // The tool search below compares the offsets just read, so it must not run on the values
        // of a failed read.
        if (!ar.Ok()) return;
        // The first tool with these offsets, else the last one looked at.
        CToolData* tool = nullptr;
        if (s.operations != nullptr)
            for (const auto& candidate : s.operations->GetTools()) {
                // Assigned before the test, so that a search without a match ends on the last
                // tool. With tools of length and diameter offsets 1/1 and 2/2, a record with 3/1
                // matches neither and gets the number of the second tool, while its own offsets 3
                // and 1 are kept.
                tool = candidate.get();
                if (candidate->nLengthOffset == l && candidate->nDiameterOffset == d) break;
            }
        auto r = std::make_unique<CSMToolOffSetNum>();
        r->SetToolNumber(tool != nullptr ? tool->nToolNumber : 0);
        r->SetDiameterOffset(d);
        r->SetToolPosition(t);
        r->SetLengthOffset(l);
        r->SetMiscFunction(misc);
        r->BuildDescription(Diameter(s));
        // Insert is bypassed because it would generate with the tool added last instead of the one
        // found, and it could put another tool motion in front of this one.
        Generate(s, *r, tool);
        Place(s, std::move(r));
    } else if (name == "CSMNCBlock") {
        auto r = std::make_unique<CSMNCBlock>();
        r->SetText(ar.ReadString());
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMComments") {
        auto r = std::make_unique<CSMComments>();
        r->SetComment(ar.ReadString());
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMachiningPlane") {
        auto r = std::make_unique<CSMachiningPlane>();
        r->SetPlane(ar.ReadInt32());
        int misc = 0;
        TakeMisc(s, ar.ReadString(), misc);
        r->SetMiscFunction(misc);
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMiscFunction") {
        auto r = std::make_unique<CSMiscFunction>();
        int code = 0;
        TakeMisc(s, ar.ReadString(), code);
        // An unknown function name leaves code 0, and the record is still inserted, so the
        // sequence keeps its place for it.
        r->SetFunction(code);
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMStartOfOperation") {
        auto r = std::make_unique<CSMStartOfOperation>();
        r->SetOperationName(ar.ReadString());
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CSMEndOfOperation") {
        // This record has no fields, so there is no read to check before inserting it.
        Insert(s, std::make_unique<CSMEndOfOperation>(), true);
    } else if (name == "CStartOfSubprogram") {
        auto r = std::make_unique<CStartOfSubprogram>();
        r->SetSubprogramNumber(ar.ReadInt32());
        if (ar.Ok()) Insert(s, std::move(r), true);
    } else if (name == "CEndOfSubprogram") {
        Insert(s, std::make_unique<CEndOfSubprogram>(), true);
    }
    // CSubprogramCall: an old call record holds nothing and makes nothing.
}

void ReadCurrentClass(const std::string& name, platform::Archive& ar, legacymotions::ReadState& s) {
    // A name that neither function knows reads nothing from the archive and creates nothing.
    if (!ReadMotionClass(name, ar, s)) ReadControlClass(name, ar, s);
}

}  // namespace detail_LegacyMotionReader

namespace legacymotions {

// ---- the record of the old-only class CSMotionData -------------------------------------

class CSMotionData : public platform::Object {
    TAVO_DECLARE_SERIAL(CSMotionData)
public:
    void Serialize(platform::Archive& ar) override;
    // The record body, also read without its object tag by old subprograms.
    static void ReadBody(platform::Archive& ar, ReadState& s);

private:
    // k and x are indexed from 1, as ReadBody fills them (k[1] to k[7], x[1] to x[9]). False means
    // that the type is no motion and nothing was inserted, so ReadControlBody can take the same
    // fields.
    static bool ReadMotionBody(int type, const std::string& text, const int* k, const double* x, ReadState& s);
    static void ReadControlBody(int type, const std::string& text, const int* k, const double* x, ReadState& s);
};

// Old records that are read and dropped: their motions have no current form.
template <int Doubles1, int Dwords, int Strings, int Doubles2>
class DroppedRecord : public platform::Object {
public:
    void Serialize(platform::Archive& ar) override {
        if (ar.IsLoading()) detail_LegacyMotionReader::ReadAndDrop(ar, Doubles1, Dwords, Strings, Doubles2);
    }
};

// Each dropped class has to be a type of its own, since the archive finds a class by its stored
// name. The numbers are counts in reading order: 7, 4, 1, 1 stands for seven doubles, four
// integers, one string and one double.
#define TAVO_DROPPED_RECORD(Class, d1, w, s, d2)                                   \
    class Class : public DroppedRecord<d1, w, s, d2> {                            \
        TAVO_DECLARE_SERIAL(Class)                                                \
    };                                                                            \
    TAVO_IMPLEMENT_SERIAL_NAMED(Class, #Class, 1)

// CCylindricalFeedMotion: double, DWORD, double, double.
class CCylindricalFeedMotion : public platform::Object {
    TAVO_DECLARE_SERIAL(CCylindricalFeedMotion)
public:
    void Serialize(platform::Archive& ar) override {
        if (!ar.IsLoading()) return;
        ar.ReadDouble();
        ar.ReadInt32();
        ar.ReadDouble();
        ar.ReadDouble();
    }
};
TAVO_IMPLEMENT_SERIAL_NAMED(CCylindricalFeedMotion, "CCylindricalFeedMotion", 1)
TAVO_DROPPED_RECORD(CSMHelicalMotion, 7, 4, 1, 1)
TAVO_DROPPED_RECORD(CSMotionDwell, 1, 0, 0, 0)
TAVO_DROPPED_RECORD(CEndOfCycle, 0, 0, 0, 0)

// CStartOfCycle: 3 DWORDs, 3 doubles.
class CStartOfCycle : public platform::Object {
    TAVO_DECLARE_SERIAL(CStartOfCycle)
public:
    void Serialize(platform::Archive& ar) override {
        if (ar.IsLoading()) detail_LegacyMotionReader::ReadAndDrop(ar, 0, 3, 0, 3);
    }
};
TAVO_IMPLEMENT_SERIAL_NAMED(CStartOfCycle, "CStartOfCycle", 1)

// CSubProgData: the name of the subprogram called and the number of calls.
class CSubProgData : public platform::Object {
    TAVO_DECLARE_SERIAL(CSubProgData)
public:
    void Serialize(platform::Archive& ar) override {
        if (!ar.IsLoading()) return;
        const std::string name = ar.ReadString();
        const int calls = ar.ReadInt32();
        ReadState* s = ActiveRead();
        // Both fields are already consumed here, so a missing state does not shift the reading of
        // what follows.
        if (s == nullptr || !ar.Ok()) return;
        auto call = std::make_unique<CSubprogramCall>();
        call->SetName(name);
        call->SetNumberOfCalls(calls);
        // The call goes in with a name but no subprogram yet. AddSubprogramOfPending gives it the
        // id, the operation list and the description when a subprogram of that name is added.
        detail_LegacyMotionReader::Place(*s, std::move(call));
    }
};
TAVO_IMPLEMENT_SERIAL_NAMED(CSubProgData, "CSubProgData", 1)

// CEndOfOperation: the stop and tool change choices of the tool added last,
// then a list of records whose motions are kept only inside the subprogram
// list.
class CEndOfOperation : public platform::Object {
    TAVO_DECLARE_SERIAL(CEndOfOperation)
public:
    void Serialize(platform::Archive& ar) override {
        if (!ar.IsLoading()) return;
        ReadState* s = ActiveRead();
        if (s == nullptr) return ar.SetError(platform::Archive::genericException);
        const int toolChange = ar.ReadInt32(), spindle = ar.ReadInt32(), coolant = ar.ReadInt32();
        if (CToolData* tool = detail_LegacyMotionReader::LastTool(*s)) {
            // The tool change choice is copied as stored, while the other two are codes turned
            // into flags: spindle 2 and coolant 3 mean stop, and other values clear the flag. With
            // spindle 2 and coolant 2, only the spindle stops.
            auto take = [&](CToolData& t) {
                t.bGoToToolChange = toolChange;
                t.bStopSpindle = spindle == 2 ? 1 : 0;
                t.bStopCoolant = coolant == 3 ? 1 : 0;
            };
            take(*tool);
            // A form tool holds a base tool with the same settings, and both are set so that they
            // agree.
            if (auto* form = dynamic_cast<CToolForm*>(tool))
                if (CToolData* base = form->GetBaseTool()) take(*base);
        }
        if (s->inSubprogramList != 0) {
            // The objects in the list do their work while they are being read, by adding motions
            // to the state; the objects themselves are dropped with this vector. Inside a
            // subprogram list those motions simply join the pending ones.
            std::vector<std::unique_ptr<platform::Object>> placeholders;
            platform::ReadObjectList(ar, placeholders);
            return;
        }
        std::vector<std::unique_ptr<CSingleMotion>> own;
        // Sets the pending motions aside, so that the list fills an empty vector. With two motions
        // pending and three made by the list, the second swap brings back the two, and the three
        // are destroyed with own at the end of the block. The flag must be 1 meanwhile, or the
        // three would land in the operation list.
        own.swap(s->pendingMotions);
        s->inSubprogramList = 1;
        std::vector<std::unique_ptr<platform::Object>> placeholders;
        platform::ReadObjectList(ar, placeholders);
        s->inSubprogramList = 0;
        own.swap(s->pendingMotions);
    }
};
TAVO_IMPLEMENT_SERIAL_NAMED(CEndOfOperation, "CEndOfOperation", 1)

TAVO_IMPLEMENT_SERIAL_NAMED(CSMotionData, "CSMotionData", 1)

void CSMotionData::Serialize(platform::Archive& ar) {
    if (!ar.IsLoading()) return;
    if (ReadState* s = ActiveRead()) ReadBody(ar, *s);
    else ar.SetError(platform::Archive::genericException);
}

void CSMotionData::ReadBody(platform::Archive& ar, ReadState& s) {
    const int type = ar.ReadInt32();
    const std::string text = ar.ReadString();
    ar.ReadInt32();
    // One element larger than the record needs, so that an index equals the field's number;
    // element 0 stays 0 and is not used.
    int k[8] = {};
    for (int i = 1; i <= 7; ++i) k[i] = ar.ReadInt32();
    double x[10] = {};
    for (int i = 1; i <= 9; ++i) x[i] = ar.ReadDouble();
    // The whole fixed record is consumed before its type is looked at, so a type that is dropped
    // still leaves the archive at the next record.
    if (!ar.Ok()) return;
    if (!ReadMotionBody(type, text, k, x, s)) ReadControlBody(type, text, k, x, s);
}

// Rapid, feed and the six arcs of the fixed record.
bool CSMotionData::ReadMotionBody(int type, const std::string& text, const int* k, const double* x,
                                  ReadState& s) {
    namespace d = detail_LegacyMotionReader;
    constexpr double U = kUnsetCoordinate;
    // End point (x = X2, y = X1) in mode K6, centre (x = X6, y = X5) in mode K7.
    auto arc = [&](int inputType, int direction) {
        auto r = std::make_unique<CSMCircularMotion>();
        r->SetArcInputType(inputType);
        r->SetDirection(direction);
        r->SetFeedRate(x[7]);
        int misc = 0;
        d::TakeMisc(s, text, misc);
        r->SetMiscFunction(misc);
        // Types 24 to 26 are 21 to 23 raised by 3 and carry the same data: 26 becomes 23 (end and
        // radius), 25 becomes 22 (end and centre) and 24 becomes 21 (centre and angle). The motion
        // itself keeps the original input type set above.
        const int kind = inputType > 23 ? inputType - 3 : inputType;
        if (kind == 23 || kind == 22) r->SetEndPoint(x[2], x[1], U, k[6]);
        if (kind == 23) r->SetRadius(x[4]);
        if (kind == 22 || kind == 21) r->SetCenter(x[6], x[5], U, k[7]);
        if (kind == 21) r->SetAngle(x[3]);
        return r;
    };
    switch (type) {
    case 21301: {
        auto r = std::make_unique<CSMRapidMotion>();
        r->SetEndPoint(x[2], x[1], U, k[6]);
        r->SetCompensation(s.compensation);
        d::Insert(s, std::move(r), true);
        break;
    }
    case 21302: {
        auto r = std::make_unique<CSMFeedMotion>();
        r->SetEndPoint(x[2], x[1], U, k[6]);
        r->SetFeedRate(x[7]);
        r->SetCompensation(s.compensation);
        int misc = 0;
        d::TakeMisc(s, text, misc);
        r->SetMiscFunction(misc);
        d::Insert(s, std::move(r), true);
        break;
    }
    case 21303: d::Insert(s, arc(23, 1), true); break;
    case 21304: d::Insert(s, arc(22, 1), true); break;
    case 21305: d::Insert(s, arc(21, 1), true); break;
    case 21373: d::Insert(s, arc(26, 2), true); break;
    case 21374: d::Insert(s, arc(25, 2), true); break;
    case 21375: d::Insert(s, arc(24, 2), true); break;
    default: return false;
    }
    return true;
}

// The modal, tool, text and bracket records of the fixed record; other
// types are read and dropped.
void CSMotionData::ReadControlBody(int type, const std::string& text, const int* k, const double* x,
                                   ReadState& s) {
    namespace d = detail_LegacyMotionReader;
    // The records here go in with takesTool false, unlike the same kinds read by class name: they
    // put no tool motion in front and are generated without a tool.
    switch (type) {
    case 21306: {
        auto r = std::make_unique<CSMSpindleSpeed>();
        r->SetSpeed(x[8]);
        r->SetDirection(k[4]);
        r->SetCuttingSpeed(x[9]);
        r->SetConstantCuttingSpeed(k[5]);
        d::Insert(s, std::move(r), false);
        break;
    }
    case 21307: {
        CToolData* tool = nullptr;
        if (s.operations != nullptr)
            for (const auto& candidate : s.operations->GetTools())
                if (candidate->nLengthOffset == k[1]) {
                    tool = candidate.get();
                    break;
                }
        if (tool == nullptr) {
            platform::ShowMessageId(40324, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            break;
        }
        d::Insert(s, d::ToolRecordFor(*tool), false);
        // The tool motion has taken the tool: no second one before the next motion.
        s.toolUsed = 1;
        break;
    }
    case 21308: {
        auto r = std::make_unique<CSMFeedMode>();
        r->SetFeedMode(k[3]);
        int misc = 0;
        d::TakeMisc(s, text, misc);
        r->SetMiscFunction(misc);
        d::Insert(s, std::move(r), false);
        break;
    }
    case 21309: {
        auto r = std::make_unique<CSMNCBlock>();
        r->SetText(text);
        d::Insert(s, std::move(r), false);
        break;
    }
    case 21310: {
        auto r = std::make_unique<CSMiscFunction>();
        int code = 0;
        d::TakeMisc(s, text, code);
        r->SetFunction(code);
        d::Insert(s, std::move(r), false);
        break;
    }
    case 21311: {
        auto r = std::make_unique<CSMComments>();
        r->SetComment(text);
        d::Insert(s, std::move(r), false);
        break;
    }
    case 21371: {
        auto r = std::make_unique<CSMCompensationType>();
        r->SetCompensationType(k[2]);
        // Kept in the state because the rapid and feed records that follow hold no compensation of
        // their own and copy this one; arcs do not take it.
        s.compensation = k[2];
        d::Insert(s, std::move(r), false);
        break;
    }
    case 21376: {
        auto r = std::make_unique<CSMFeedRate>();
        r->SetFeedRate(x[7]);
        d::Insert(s, std::move(r), false);
        break;
    }
    case 21378: {
        auto r = std::make_unique<CSMStartOfOperation>();
        r->SetOperationName(text);
        d::Insert(s, std::move(r), false);
        break;
    }
    case 21380: d::Insert(s, std::make_unique<CSMEndOfOperation>(), false); break;
    default: break;  // read and dropped
    }
}

// ---- the switch ------------------------------------------------------------------------------

ReadState* ActiveRead() { return GetOldVersionFlag() == 1 ? detail_LegacyMotionReader::g_state : nullptr; }

// An old subprogram call (the CL call class of old documents) becomes a
// call of the document, counted as a use of its subprogram.
void ReadOldCall(void* context, int id, int calls) {
    // The context is the ReadState that ScopedRead registered together with this handler.
    auto& s = *static_cast<ReadState*>(context);
    auto call = std::make_unique<CSubprogramCall>();
    call->SetSubProgramId(id);
    call->SetNumberOfCalls(calls);
    call->SetOperationList(s.operations);
    // The name and the use count need the subprogram to be in the list already; otherwise the call
    // carries just its id. Here the old record gives the id directly, so no later binding by name
    // is needed.
    if (s.operations != nullptr)
        if (auto* sub = dynamic_cast<CSubProgram*>(s.operations->FindSubProgram(id))) {
            call->SetName(sub->GetName());
            sub->IncrementUseCount();
        }
    detail_LegacyMotionReader::Place(s, std::move(call));
}

// The state is borrowed and must outlive this object. The earlier state is remembered, so scopes
// may nest as long as they end in reverse order.
ScopedRead::ScopedRead(ReadState& state) : previous_(detail_LegacyMotionReader::g_state) {
    detail_LegacyMotionReader::g_state = &state;
    CSubProgCall::SetLegacyHandler(&ReadOldCall, &state);
}

ScopedRead::~ScopedRead() {
    detail_LegacyMotionReader::g_state = previous_;
    // The handler holds its own pointer to the state and has to be turned back with g_state;
    // otherwise a later old call would write into a state that may be gone.
    if (previous_ != nullptr) CSubProgCall::SetLegacyHandler(&ReadOldCall, previous_);
    else CSubProgCall::SetLegacyHandler(nullptr, nullptr);
}

// False tells the caller to read the record itself in the current layout. True means that it was
// dealt with here, which includes the case of no active state, where the archive is put in error.
bool ReadOldRecord(const char* className, platform::Archive& ar) {
    if (!ar.IsLoading() || GetOldVersionFlag() != 1) return false;
    ReadState* s = detail_LegacyMotionReader::g_state;
    if (s == nullptr) {
        ar.SetError(platform::Archive::genericException);
        return true;
    }
    detail_LegacyMotionReader::ReadCurrentClass(className, ar, *s);
    return true;
}

// ---- subprograms ------------------------------------------------------------------------------

// The subprogram form of the old file: its name, then motion records
// without their object tags; their motions wait in the pending list.
std::string ReadSubprogramForm(platform::Archive& ar, ReadState& s) {
    const std::string name = ar.ReadString();
    for (std::uint32_t n = ar.ReadUInt32(); n > 0 && ar.Ok(); --n) {
        // The count comes from the file and may promise more records than there are bytes. An
        // exhausted archive ends the loop with an error instead of running through the rest of the
        // count.
        if (ar.Remaining() == 0) {
            ar.SetError(platform::Archive::endOfFile);
            break;
        }
        CSMotionData::ReadBody(ar, s);
    }
    return name;
}

// A new subprogram of single motions takes the pending motions (numbered
// from 1) and joins the list; the calls that name it are bound to it.
void AddSubprogramOfPending(ReadState& s, const std::string& name) {
    // Without an operation list nothing is taken, and ReadOldSubprogram clears the pending motions
    // afterwards.
    if (s.operations == nullptr) return;
    auto sub = std::make_unique<CSubProgramMotions>(name);
    for (auto& motion : s.pendingMotions) sub->AddMotion(std::move(motion));
    s.pendingMotions.clear();
    // The pointer is given away on the next line, but the object stays where it is, so this
    // reference can still count the calls bound below.
    CSubProgramMotions& added = *sub;
    const int id = s.operations->AddSubProgram(std::move(sub));
    // Every call of that name, not only the first: a call left unbound
    // would call nothing.
    for (const auto& item : s.operations->GetSequence()) {
        auto* call = dynamic_cast<CSubprogramCall*>(item.get());
        // Id 0 marks a call that is still unbound; one already bound to another subprogram of the
        // same name is left alone. With unbound calls named "Pocket" and "POCKET", both get the
        // new id and the use count rises by 2.
        if (call == nullptr || call->GetSubProgramId() != 0 ||
            !detail_LegacyMotionReader::SameNoCase(call->GetName(), name))
            continue;
        call->SetSubProgramId(id);
        call->SetOperationList(s.operations);
        added.IncrementUseCount();
        call->BuildDescription(detail_LegacyMotionReader::Diameter(s));
    }
}

bool ReadOldSubprogram(const char* className, platform::Archive& ar) {
    if (!ar.IsLoading() || GetOldVersionFlag() != 1) return false;
    ReadState* s = detail_LegacyMotionReader::g_state;
    if (s == nullptr) {
        ar.SetError(platform::Archive::genericException);
        return true;
    }
    // Saved and put back at the end, because this may run while a list that already set the flag
    // is being read.
    const int inList = s->inSubprogramList;
    s->inSubprogramList = 1;
    const std::string kind = className;
    const std::string name = ReadSubprogramForm(ar, *s);
    if (kind == "CSubProgramMotions") {
        std::vector<std::unique_ptr<CSingleMotion>> placeholders;
        // The tagged list behind the form must be consumed even though its objects are dropped.
        // What counts is the motions that reading them adds to the pending list, so this has to
        // come before AddSubprogramOfPending.
        platform::ReadObjectList(ar, placeholders);
        ar.ReadInt32();
    }
    if (kind == "CSubProgramHoles") {
        // The picked and omitted entity records read their old layout.
        auto holes = std::make_unique<CSubProgramHoles>(name);
        platform::ReadObjectList(ar, holes->GetSelected());
        platform::ReadObjectList(ar, holes->GetOmitted());
        ar.ReadInt32();
        // A hole subprogram is made of its selected and omitted entities, so motions gathered from
        // the form have no place in it.
        s->pendingMotions.clear();
        if (ar.Ok() && s->operations != nullptr) s->operations->AddSubProgram(std::move(holes));
    } else if (ar.Ok()) {
        AddSubprogramOfPending(*s, name);
    }
    // Runs after a failed read too, so that leftovers do not slip into the next subprogram.
    s->pendingMotions.clear();
    s->inSubprogramList = inList;
    return true;
}

// These classes exist in this source alone, so no other code can refer to them. Calling this
// function ties their class data into the program, which keeps a linker from leaving them out of a
// static library; the casts to void just quiet warnings about unused values.
void RegisterLegacyMotionClasses() {
    (void)&CSMotionData::classInfo;
    (void)&CCylindricalFeedMotion::classInfo;
    (void)&CSMHelicalMotion::classInfo;
    (void)&CSMotionDwell::classInfo;
    (void)&CStartOfCycle::classInfo;
    (void)&CEndOfCycle::classInfo;
    (void)&CSubProgData::classInfo;
    (void)&CEndOfOperation::classInfo;
}

}  // namespace legacymotions
