#pragma once
// A run of single motions of an interpreted NC program that the document
// keeps as the place of their records in "NCProgram.sim" instead of as one
// item each: a long program is read in the same memory whatever its length.
// The run's items are made again from the records, with their toolpaths,
// when something walks them (the simulation, a few hundred at a time); the
// reader's state where the run starts is kept so that they come out as the
// reading would have made them. Its extents and end position are taken
// while reading, as the items' toolpath records would give them.
//
// Only records that need nothing but that state go into a run (motions,
// feed, speed, comments, M codes; never a tool change, a cycle, a hole, a
// compensation or a record that changes a tool or the document). A run
// starts with a straight motion or a record that does not move; an arc
// never starts one, so where every motion of the run goes is known.
#include <cstddef>
#include <functional>
#include <memory>

#include "core/PointRecord.h"
#include "machining/motions/CSingleMotion.h"

class COperationList;
namespace simrec {
class RecordSource;
}

// The reader's state where a run starts: everything its records read.
struct CNCSpanStart {
    rxyzcoord_record current{100.0, 100.0, 100.0};
    int spindleDirection = 1;
    int inchMode = 0;
    int compensation = 2;
    double feed = 0.0;
    double drillFeed = 0.0;
    int feedMode = 0;
    double lastSpindleSpeed = 0.0;
    double spindleLimit = 0.0;
    int constantCuttingSpeed = 0;
    int returnToSafeHeight = 0;
    int lastLine = -1;
    double radiusFactor = 0.5;
    // The number of the tool copy the items are given; 0: none.
    int toolNumber = 0;
    double geometryTolerance = 0.0001;
    double initialX = 0.0;
    double initialZ = 0.0;
};

class CNCMotionSpan : public CSingleMotion {
public:
    enum : int { kMotionType = 40 };
    // The records from byte `begin` of the source on, read from `start`.
    CNCMotionSpan(std::shared_ptr<const simrec::RecordSource> source, std::size_t begin,
                  const CNCSpanStart& start);
    ~CNCMotionSpan() override;

    int GetMotionType() const override { return kMotionType; }
    // The validation: notes where the run starts and hands on its end.
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void AccumulateExtents(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                           CLDrawState& state) override;
    bool VisitItems(CMachiningItemVisitor& visitor) override;
    int SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position, int stepping,
                         MotionState* state) override;

    // ---- while reading: what each record's item would have been ---------------------
    // A rapid (feed: false) or feed motion to an absolute end.
    void NoteStraight(bool feed, const rxyzcoord_record& end);
    // An arc from where the run is to `end` about `centre` (direction 1
    // clockwise, 2 counter-clockwise), in the XY plane.
    void NoteArc(const rxyzcoord_record& end, const rxyzcoord_record& centre, int direction);
    // An item that does not move.
    void NoteItem() { ++m_items; }
    bool HasMotion() const { return m_hasMotion; }
    // The byte after the run's last record.
    void SetEnd(std::size_t end) { m_end = end; }
    void CountRecord() { ++m_records; }
    int RecordCount() const { return m_records; }
    int ItemCount() const { return m_items; }

    // ---- making the items again ------------------------------------------------------
    const std::shared_ptr<const simrec::RecordSource>& Source() const { return m_source; }
    std::size_t Begin() const { return m_begin; }
    std::size_t End() const { return m_end; }
    const CNCSpanStart& Start() const { return m_start; }
    // Every item of the run, with its toolpath, in the sequence, a few
    // hundred in memory at a time; false when `take` stopped it. The items
    // carry the run's id and flags.
    bool MakeItems(const std::function<bool(CSingleMotion&)>& take) const;
    // Puts the items of every run of the list in its place (the radius
    // compensation changes the motions themselves); they still need their
    // toolpaths.
    static void ExpandAll(COperationList& list);

private:
    std::shared_ptr<const simrec::RecordSource> m_source;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    CNCSpanStart m_start;
    int m_records = 0;
    int m_items = 0;
    // The first motion, straight: a feed's extents reach back to where the
    // run starts, which only the walk over the sequence knows.
    bool m_hasMotion = false;
    bool m_firstIsFeed = false;
    rxyzcoord_record m_firstEnd{0.0, 0.0, 0.0};
    // The extents of the motions after it, and the position they end at.
    rxyzcoord_record m_min;
    rxyzcoord_record m_max;
    rxyzcoord_record m_endPosition{0.0, 0.0, 0.0};
    // Where the validation started the run: its first item starts there.
    rxyzcoord_record m_validatedStart{0.0, 0.0, 0.0};
    bool m_validated = false;
};
