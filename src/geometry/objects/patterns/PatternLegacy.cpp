/*
 * Reads old pattern records from an archive and turns them into current pattern objects. Serialize
 * in the base record does the shared work: it finds the entity list set as the archive's legacy
 * target, has Create make an empty pattern, reads the members into it and leaves the values of the
 * kind to ReadParameters. Data goes one way, from archive to list, and storing is refused. Fields
 * are read by position, so the order of the read calls is the record layout and must not change.
 */
#include "geometry/objects/patterns/PatternLegacy.h"

#include <memory>

#include "geometry/objects/patterns/PPArcEq.h"
#include "geometry/objects/patterns/PPArcUnEq.h"
#include "geometry/objects/patterns/PPCircle.h"
#include "geometry/objects/patterns/PPGrid.h"
#include "geometry/objects/patterns/PPLineEq.h"
#include "geometry/objects/patterns/PPLineUnEq.h"
#include "geometry/objects/patterns/PPParGram.h"
#include "geometry/objects/patterns/PPRandom.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"

TAVO_IMPLEMENT_DYNAMIC(CLegacyPatternRecord, 1)
TAVO_IMPLEMENT_SERIAL(CPointGrid, 1)
TAVO_IMPLEMENT_SERIAL(CPointParallelogram, 1)
TAVO_IMPLEMENT_SERIAL(CPointCircle, 1)
TAVO_IMPLEMENT_SERIAL(CPointLineEqual, 1)
TAVO_IMPLEMENT_SERIAL(CPointLineUnequal, 1)
TAVO_IMPLEMENT_SERIAL(CPointArcEqual, 1)
TAVO_IMPLEMENT_SERIAL(CPointArcUnequal, 1)
TAVO_IMPLEMENT_SERIAL(CPointRandom, 1)

namespace detail_patternLegacy {

// Switches the archive's legacy target for the life of the object and puts the previous one back
// at the end of the block, so nested records can each redirect it. Copying is barred because a
// copy would restore the target a second time.
struct TargetScope {
    TargetScope(platform::Archive& ar, platform::Object* target)
        : ar_(ar), previous_(ar.GetLegacyTarget())
    {
        ar_.SetLegacyTarget(target);
    }
    ~TargetScope() { ar_.SetLegacyTarget(previous_); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    platform::Archive& ar_;
    platform::Object* previous_;
};

double D(platform::Archive& ar) { return ar.ReadDouble(); }
int I(platform::Archive& ar) { return ar.ReadInt32(); }

// The pitch list of an unequal pattern: a count, then the values.
void ReadPitches(platform::Archive& ar, std::vector<double>& pitches)
{
    const std::uint32_t count = ar.ReadCount();
    // Testing the archive in each round ends the loop after an error, so a damaged, very large
    // count does not keep filling the list.
    for (std::uint32_t i = 0; i < count && ar.Ok(); ++i)
        pitches.push_back(ar.ReadDouble());
}

}  // namespace detail_patternLegacy

void CLegacyPatternRecord::Serialize(platform::Archive& ar)
{
    namespace d = detail_patternLegacy;
    if (ar.IsStoring()) {
        ar.SetError(platform::Archive::readOnly);
        return;
    }
    // The list is fetched before the members are read, because the target points to the pattern's
    // own list in the meantime.
    auto* target = dynamic_cast<CEntityList*>(ar.GetLegacyTarget());
    if (target == nullptr) {
        // Nothing could take the pattern: an old record outside an old read.
        ar.SetError(platform::Archive::badClass);
        return;
    }
    // The pattern is owned here until Append takes it, so the return after a failed read also
    // frees it.
    std::unique_ptr<CPointPattern> pattern(Create());
    {
        // The old members append their current forms to the pattern's list.
        d::TargetScope scope(ar, &pattern->GetMemberList());
        for (std::uint32_t n = ar.ReadCount(); n > 0 && ar.Ok(); --n)
            ar.ReadObject();
    }
    // The id comes right after the members, but the reference count lies among the values of the
    // kind, so ReadParameters hands it back through its last argument.
    const int id = d::I(ar);
    int refCount = 0;
    ReadParameters(ar, *pattern, refCount);
    // One test after all the fields is enough: values from a failed read only reach a pattern that
    // is never appended.
    if (ar.Failed())
        return;
    pattern->SetId(id);
    pattern->SetRefCount(refCount);
    target->Append(std::move(pattern));
}

// Each ReadParameters uses static_cast to reach the class made here, with no check at run time, so
// a Create and its ReadParameters must be changed together.
CPointPattern* CPointGrid::Create() const { return new CPointPatternGrid; }
CPointPattern* CPointParallelogram::Create() const { return new CPointPatternParallelogram; }
CPointPattern* CPointCircle::Create() const { return new CPointPatternCircle; }
CPointPattern* CPointLineEqual::Create() const { return new CPointPatternLineEqual; }
CPointPattern* CPointLineUnequal::Create() const { return new CPointPatternLineUnEqual; }
CPointPattern* CPointArcEqual::Create() const { return new CPointPatternArcEqual; }
CPointPattern* CPointArcUnequal::Create() const { return new CPointPatternArcUnEqual; }
CPointPattern* CPointRandom::Create() const { return new CPointPatternRandom; }

namespace detail_patternLegacy {
void ReadSides(platform::Archive& ar, CPointPattern& pattern, int& refCount)
{
    // Initialisers within one declaration run from left to right, so the names stand in the order
    // of the stored values.
    const double side = D(ar), included = D(ar), length = D(ar), breadth = D(ar);
    const int alongLength = I(ar), alongBreadth = I(ar);
    const double x = D(ar), y = D(ar);
    refCount = I(ar);
    auto& sides = static_cast<CPointPatternSides&>(pattern);
    // If the values are refused, the counts stay at -1 and a parallelogram's GeneratePoints adds
    // nothing, but the start point is still set.
    sides.SetParameters(side, included, length, breadth, alongLength, alongBreadth);
    sides.SetStartPoint(rxyzcoord_record{x, y, 0.0});
}
}  // namespace detail_patternLegacy

void CPointGrid::ReadParameters(platform::Archive& ar, CPointPattern& pattern, int& refCount) const
{
    detail_patternLegacy::ReadSides(ar, pattern, refCount);
}

void CPointParallelogram::ReadParameters(platform::Archive& ar, CPointPattern& pattern,
                                         int& refCount) const
{
    detail_patternLegacy::ReadSides(ar, pattern, refCount);
}

void CPointCircle::ReadParameters(platform::Archive& ar, CPointPattern& pattern, int& refCount) const
{
    namespace d = detail_patternLegacy;
    const double first = d::D(ar), diameter = d::D(ar), pitch = d::D(ar);
    const int number = d::I(ar), mode = d::I(ar);
    // The braces make the reads run from left to right, x before y; as arguments of an ordinary
    // function call their order would not be fixed.
    const rxyzcoord_record centre{d::D(ar), d::D(ar), 0.0};
    refCount = d::I(ar);
    auto& circle = static_cast<CPointPatternCircle&>(pattern);
    // A mode other than the count mode is taken as pitch mode. Number and pitch are both read in
    // either case, which keeps the later fields in place.
    if (mode == CPointPatternCircle::MODE_COUNT) {
        circle.SetInputMode(CPointPatternCircle::MODE_COUNT);
        circle.SetByNumberOfHoles(first, number, diameter, centre);
    } else {
        circle.SetInputMode(CPointPatternCircle::MODE_PITCH);
        circle.SetByAngularPitch(first, pitch, diameter, centre);
    }
}

void CPointLineEqual::ReadParameters(platform::Archive& ar, CPointPattern& pattern,
                                     int& refCount) const
{
    namespace d = detail_patternLegacy;
    const double angle = d::D(ar), pitch = d::D(ar), length = d::D(ar);
    const int count = d::I(ar), mode = d::I(ar);
    const rxyzcoord_record start{d::D(ar), d::D(ar), 0.0};
    refCount = d::I(ar);
    auto& line = static_cast<CPointPatternLineEqual&>(pattern);
    int set = 0;
    // The mode picks the two values that count, and the setter computes the third. With a mode
    // outside 1 to 3 no setter runs, and the line keeps its initial values and input mode -1.
    if (mode == CPointPatternLineEqual::MODE_PITCH_LENGTH)
        set = line.SetByPitchAndLength(pitch, angle, length, start);
    else if (mode == CPointPatternLineEqual::MODE_COUNT_LENGTH)
        set = line.SetByCountAndLength(count, angle, length, start);
    else if (mode == CPointPatternLineEqual::MODE_COUNT_PITCH)
        set = line.SetByCountAndPitch(count, angle, pitch, start);
    if (mode >= 1 && mode <= 3)
        line.SetInputMode(mode);
    (void)set;
}

void CPointLineUnequal::ReadParameters(platform::Archive& ar, CPointPattern& pattern,
                                       int& refCount) const
{
    namespace d = detail_patternLegacy;
    // Three doubles are read and dropped, so that the reference count and the pitch list behind
    // them are read from their own places.
    for (int i = 0; i < 3; ++i)
        d::D(ar);
    refCount = d::I(ar);
    std::vector<double> pitches;
    d::ReadPitches(ar, pitches);
    auto& line = static_cast<CPointPatternLineUnEqual&>(pattern);
    double angle = 0.0;
    rxyzcoord_record start{};
    // The pattern's current angle and start point are fetched and passed back, so the call changes
    // only the pitches.
    line.GetParameters(angle, start);
    line.SetParameters(pitches, angle, start, 1);
}

void CPointArcEqual::ReadParameters(platform::Archive& ar, CPointPattern& pattern,
                                    int& refCount) const
{
    namespace d = detail_patternLegacy;
    const double radius = d::D(ar), first = d::D(ar), last = d::D(ar), pitch = d::D(ar);
    const int count = d::I(ar), mode = d::I(ar);
    const rxyzcoord_record centre{d::D(ar), d::D(ar), 0.0};
    refCount = d::I(ar);
    auto& arc = static_cast<CPointPatternArcEqual&>(pattern);
    // The old records number the two modes with a last angle the other way round.
    if (mode == 1)
        arc.SetByCountAndPitch(count, pitch, radius, first, centre);
    else if (mode == 2)
        arc.SetByCountAndLastAngle(count, last, radius, first, centre);
    else if (mode == 3)
        arc.SetByPitchAndLastAngle(pitch, last, radius, first, centre);
    if (mode >= 1 && mode <= 3)
        arc.SetInputMode(mode);
}

void CPointArcUnequal::ReadParameters(platform::Archive& ar, CPointPattern& pattern,
                                      int& refCount) const
{
    namespace d = detail_patternLegacy;
    // Four doubles stand before the reference count here, against three in the record of the
    // unequal line.
    for (int i = 0; i < 4; ++i)
        d::D(ar);
    refCount = d::I(ar);
    std::vector<double> pitches;
    d::ReadPitches(ar, pitches);
    auto& arc = static_cast<CPointPatternArcUnEqual&>(pattern);
    double first = 0.0, radius = 0.0;
    rxyzcoord_record centre{};
    // As with the unequal line, the current values go back in and only the pitches are new.
    arc.GetParameters(first, radius, centre);
    arc.SetParameters(pitches, first, radius, centre, 1);
}

void CPointRandom::ReadParameters(platform::Archive& ar, CPointPattern& pattern, int& refCount) const
{
    namespace d = detail_patternLegacy;
    const double x = d::D(ar), y = d::D(ar);
    refCount = d::I(ar);
    // No points are generated here, since Serialize has already read the members into the pattern.
    static_cast<CPointPatternRandom&>(pattern).SetPoint(rxyzcoord_record{x, y, 0.0});
}

void RegisterLegacyPatternClasses()
{
    // The eight records with a pattern to create are listed; their shared base is left out. A
    // further record class would need its own entry here to be registered by this function.
    const platform::ClassInfo* classes[] = {
        &CPointGrid::classInfo,      &CPointParallelogram::classInfo, &CPointCircle::classInfo,
        &CPointLineEqual::classInfo, &CPointLineUnequal::classInfo,   &CPointArcEqual::classInfo,
        &CPointArcUnequal::classInfo, &CPointRandom::classInfo,
    };
    for (const platform::ClassInfo* info : classes)
        platform::ClassRegistry::Global().Register(*info);
}
