#pragma once
// The reader of an interpreted NC program: turns the record file
// "NCProgram.sim" that the interpreter plug-in wrote into single motions,
// hole operations and turning-cycle operations of the document, registers
// the tool numbers, length offsets and work offsets the program uses, and
// reports toolpath faults on the syntax status list.
//
// The records are decoded by the record file library: its table of payload
// sizes is the one the plug-in writes with. A code that the table does not
// know, a record cut short and a file without its end record are read
// errors: the reading ends with an error row and the result 0.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/PointRecord.h"
#include "geometry/contour/Contour.h"
#include "ncrecords/CRecordReader.h"

class CNCMotionSpan;
struct CNCSpanStart;
namespace simrec {
class CRecordStream;
class RecordSource;
}

class CConfigureOffsetList;
class CConfigureToolList;
class CConfigureWorkOffsetList;
class CEntityList;
class CMachiningBase;
class CMachHoleMachining;
class CMachiningData;
class COperationList;
class CSingleMotion;
class CSyntaxStatus;
class CToolData;
class CWorkSetUp;
namespace ncgen {
class CPostProcessor;
}

// The parts of the document the reader writes into. Nothing is owned.
struct CNCSimTarget {
    COperationList* operations = nullptr;
    CEntityList* drawing = nullptr;
    CWorkSetUp* workSetUp = nullptr;
    ncgen::CPostProcessor* post = nullptr;
    CConfigureToolList* tools = nullptr;
    CConfigureOffsetList* diameterOffsets = nullptr;
    CConfigureOffsetList* lengthOffsets = nullptr;
    CConfigureWorkOffsetList* workOffsets = nullptr;
    std::vector<unsigned>* toolNumbers = nullptr;
    double* diameterFactor = nullptr;
    // The document's initial tool position: X as a diameter, and Z.
    double initialX = 0.0;
    double initialZ = 0.0;
    // The point patterns of the hole points the last reading added; the next
    // reading erases them before it adds its own.
    std::vector<int>* readerPatternIds = nullptr;
    // Fills the tool list with the records 1 to 128 when it is empty.
    std::function<void()> fillDefaultAssignments;
    // Runs of plain single motions (motions, feeds, speeds, comments, M
    // codes) go into the sequence as runs that keep only the place of their
    // records (CNCMotionSpan): a program of any length is read in the same
    // memory. False: one item for each.
    bool motionSpans = false;
};

// A blank around the toolpath: a cylinder of the diameter that holds the
// largest radius reached, from the largest Z over the toolpath's length.
struct NCBlankProposal {
    double diameter = 0.0;
    double length = 0.0;
    double startZ = 0.0;
};
// The proposal for the toolpath extents min..max; false when the toolpath
// has no extent to hold (no motion, or no length or radius).
bool ProposeBlankFromExtents(const rxyzcoord_record& min, const rxyzcoord_record& max,
                             NCBlankProposal& blank);

// What the reader asks of the window side; the defaults answer as a
// program without windows would.
class CNCSimHost {
public:
    virtual ~CNCSimHost() = default;
    // Greys (false) or enables (true) the Tools command.
    virtual void EnableToolsCommand(bool enable) { (void)enable; }
    // The Configure sheet for the tool numbers that have no tool yet: true
    // when the user left it with OK.
    virtual bool AssignTools() { return false; }
    virtual void MarkModified() {}
    // Progress of the tool motion validation; false stops it.
    virtual bool ValidationProgress(int validated, int total)
    {
        (void)validated;
        (void)total;
        return true;
    }
    // After reading: the blank around the toolpath, offered when the view
    // has no blank yet.
    virtual void ProposeBlank(const NCBlankProposal& blank) { (void)blank; }
};

class CNCSimFile {
public:
    CNCSimFile();
    ~CNCSimFile();
    CNCSimFile(const CNCSimFile&) = delete;
    CNCSimFile& operator=(const CNCSimFile&) = delete;

    // Reads working folder + "NCProgram.sim". 1 when the program was read
    // and no error is counted on the status list, else 0.
    int ReadSimulationFile(const std::string& workingFolder, CNCSimTarget& target, CNCSimHost& host,
                           CSyntaxStatus& status);
    // The same from bytes already in memory (the benchmark and the tests).
    int ReadSimulationBytes(const std::vector<unsigned char>& bytes, CNCSimTarget& target,
                            CNCSimHost& host, CSyntaxStatus& status);
    // The same from a record source, read a window at a time.
    int ReadRecords(const std::shared_ptr<const simrec::RecordSource>& source, CNCSimTarget& target,
                    CNCSimHost& host, CSyntaxStatus& status);
    // Makes the items of a run again from its records, reading from the
    // state where the run started; `take` gets each in turn and stops the
    // reading with false. Touches no document. 0 when stopped.
    int ReplaySpan(const CNCMotionSpan& span,
                   const std::function<bool(std::unique_ptr<CSingleMotion>)>& take);

    void Reset();
    static double ResolveCoordinate(double value, int mode, double current);

    // The program-wide switch the Syntax command clears before a reading:
    // 1 once the program switched cutter radius compensation on.
    static int s_nCompensationUsed;

    // ---- the reader's state (public for the record handlers' tests) ----------------
    rxyzcoord_record m_current{100.0, 100.0, 100.0};
    int m_nSpindleDirection = 1;
    int m_nInchMode = 0;
    int m_nCompensation = 2;
    int m_nActiveCycle = 0;
    double m_dFinalDepth;
    double m_dSafeHeight = 0.0;
    // Whether the cycle's words gave the safe height (R).
    int m_bSafeHeightGiven = 0;
    double m_dFeed;
    // The drilling cycle's own feed: word 183, and F words inside a hole
    // cycle. A completed hole clears only this one, so the cycles and
    // motions after it keep the programmed feed.
    double m_dDrillFeed;
    double m_dPeckDepth;
    double m_dDwell = 0.0;
    double m_dLateralShift;
    double m_dInitialLevel;
    int m_nRepetitions = 1;
    int m_nReturnToSafeHeight = 0;
    int m_nIncrementalDepth = 1;
    double m_dEndX;
    double m_dEndZ;
    double m_dTaper = 0.0;
    double m_dFinishX = 0.0;
    double m_dFinishZ = 0.0;
    double m_dDepthOfCut;
    int m_nNumberOfCuts = -1;
    double m_dFirstCutDepth;
    double m_dThreadPitch = 0.0;
    double m_dToolNoseAngle = 0.0;
    int m_nRepetitiveCount = 0;
    double m_dMinimumCuttingDepth = 0.0;
    double m_dReliefX = 0.0;
    double m_dReliefZ = 0.0;
    double m_dWidthOfCut = 0.0;
    int m_nWidthGiven = 0;
    // The end words the open grooving cycle programmed itself (end X and
    // end Z outlast a cycle).
    enum : int { kGrooveXGiven = 1, kGrooveZGiven = 2 };
    int m_nGrooveEndsGiven = 0;
    double m_dGrooveDepthOfCut = 0.0;
    double m_dRetractAmount = 0.0;
    int m_nCycleCompensation = 2;
    int m_nCycleLine = -1;
    // A single-block cycle record opens a pass; its words make it one. A
    // block with only a comment, N or S word inside the modal cycle gives a
    // cycle record without words, and no pass is repeated for it.
    int m_nCycleWordsGiven = 0;
    int m_nFeedMode = 0;
    double m_dLastSpindleSpeed = 0.0;
    // The highest speed a constant cutting speed may turn (G50 S); 0 none.
    double m_dSpindleLimit = 0.0;
    int m_nConstantCuttingSpeed = 0;
    int m_nToolCount = 128;
    int m_nDiameterOffsetCount = 128;
    int m_nLengthOffsetCount = 128;
    int m_nToolOffsetTip = 0;
    double m_dToolOffsetValue = 0.0;
    int m_nLastLine = -1;
    int m_nMirrorXOn = 0;
    int m_nMirrorYOn = 0;
    double m_dMirrorX = 0.0;
    double m_dMirrorY = 0.0;
    int m_nAssignmentNeeded = 0;
    CToolData* m_pCurrentTool = nullptr;
    std::unique_ptr<CMachHoleMachining> m_pendingHole;
    int m_nHolePending = 0;
    int m_nCollecting = 0;
    int m_nFirstPoint = 1;
    double m_dRadiusFactor = 0.5;

    CContour m_cycleContour;
    // The NC line of each member of the cycle contour, in its order.
    std::vector<int> m_cycleContourLines;
    // The line of the contour's first block when that block only takes the
    // tool to the contour's start (N10 G00 X20.): a pass replays it too.
    int m_nLeadLine = -1;
    rxyzcoord_record m_lastPoint{0.0, 0.0, 0.0};
    std::vector<int> m_holePointIds;

    // ---- record handlers (one per code group) --------------------------------------------
    void ReadToolAndOffsetSection();
    void ReadMainSection();
    void Dispatch(const simrec::Record& r);

    void ReadToolNumber(const simrec::Record& r);
    void ReadLengthOffset(const simrec::Record& r);
    void ReadDiameterOffset(const simrec::Record& r);
    void ReadToolOffset(const simrec::Record& r);
    void ReadWorkCoordinates(const simrec::Record& r);

    void ReadRapidMotion(const simrec::Record& r);
    void ReadFeedMotion(const simrec::Record& r);
    void ReadCircularMotion(const simrec::Record& r);
    void ReadReferenceReturn(const simrec::Record& r);
    void ReadLocalCoordinates(const simrec::Record& r);
    void ReadTableRotation(const simrec::Record& r);

    void ReadUnits(const simrec::Record& r);
    void ReadCompensation(const simrec::Record& r);
    void ReadFeedMode(const simrec::Record& r);
    void ReadFeedRate(const simrec::Record& r);
    void ReadSpindleSpeed(const simrec::Record& r);
    void ReadMiscCode(const simrec::Record& r);
    void ReadSpindleFunction(const simrec::Record& r);
    void ReadComment(const simrec::Record& r);
    void AddLineComment(int line, const std::string& text);

    void ReadHoleCycleStart(const simrec::Record& r);
    void ReadDrillingWord(const simrec::Record& r);
    void ReadCannedCycleCancel(const simrec::Record& r);
    void ReadMirror(const simrec::Record& r);
    void SetHoleParameters();
    void CompleteHoleOperation();
    void ClearHoleState();
    void AddHolePoint(const rxyzcoord_record& p);
    rxyzcoord_record MirrorPoint(rxyzcoord_record p) const;

    void ReadTurningCycleStart(const simrec::Record& r);
    void ReadTurningWord(const simrec::Record& r);
    void EndTurningCycle(const simrec::Record& r);
    void ClearCycleState();
    void FaceGrooveToPeckDrill();
    // The open grooving cycle moves along the axis only: a peck drilling.
    bool IsAxialPeck() const;

    // Appends a single motion at the end of the sequence with the current tool.
    void AppendToOperationList(std::unique_ptr<CSingleMotion> motion, int line);
    // One row on the status list, counted as an error.
    void ReportError(int line, const std::string& text);
    // The count a record holds, truncated to an integer: false, with an error
    // row naming the record's place and the reading stopped, when it is no
    // number or lies beyond +-limit (a damaged file must not drive a pass loop).
    bool TakeCount(const simrec::Record& r, const char* what, double limit, int& count);
    // Offers the blank around the toolpath that the reading made.
    void ProposeBlank(COperationList& list, const CNCSimTarget& target, CNCSimHost& host);

private:
    void BuildTurningOperation();
    void BuildContourOperation();
    void BuildAlongPartOperation();
    void BuildSinglePassOperation();
    void BuildThreadOperation();
    void BuildGrooveOperation();
    void InsertCycleOperation(std::unique_ptr<CMachiningData> operation);
    void AddContourMovement(const simrec::Position& p, int line);
    bool RadiusArcCentre(const simrec::Arc& a, const rxyzcoord_record& s, const rxyzcoord_record& e,
                         rxyzcoord_record& centre);

    // A record that a run can hold, in the state the reader is in.
    bool SpanEligible(const simrec::Record& r) const;
    // Opens a run for an eligible record or ends the open one.
    void FollowSpan(const simrec::Record& r);
    // Ends the open run; one that holds no item goes (its records only set
    // the state the next run starts from).
    void CloseSpan();
    CNCSpanStart SpanStart() const;

    CNCSimTarget* m_pTarget = nullptr;
    CNCSimHost* m_pHost = nullptr;
    CSyntaxStatus* m_pStatus = nullptr;
    simrec::CRecordStream* m_pReader = nullptr;
    std::shared_ptr<const simrec::RecordSource> m_source;
    // The run the current record's items go into; none: the sequence.
    CNCMotionSpan* m_pOpenSpan = nullptr;
    // While a run's items are made again: where they go, and the run's tool
    // number and geometry tolerance.
    const std::function<bool(std::unique_ptr<CSingleMotion>)>* m_pReplay = nullptr;
    bool m_bReplayGoOn = true;
    int m_nReplayToolNumber = 0;
    double m_dReplayTolerance = 0.0;
    int m_nReadFailed = 0;
    // The byte where the record being read starts.
    std::size_t m_nRecordOffset = 0;
};
