#pragma once
// The common base of every entry of the machining sequence, operation or
// single motion: identity, flags, name and tool reference, its own CL record
// lists with the running tool position used while records are appended, the
// accumulated machining times, and the output operations that build the
// records.
#include <memory>
#include <string>

#include "machining/framework/cl/CCLRecordList.h"
#include "opengl/GlRecords.h"
#include "platform/base/Object.h"

class CContour;
class CEntityList;
class CMachineTimeData;
class COpenGL;
class CToolData;
class CWorkSetUp;
struct CLDrawState;
struct CLPickContext;
struct MotionState;

// Where a generation reports what goes wrong: the message text, the box
// type and the help context. The caller decides whether and how it is
// shown (a box on the user-interface thread, a list, a test's record).
class GenerationMessages {
public:
    virtual ~GenerationMessages() = default;
    virtual void Report(const std::string& text, unsigned type, int helpContext) = 0;
};

// holes: where a long generation reports its progress (shown, stepped,
// hidden); the caller decides how (the main frame's progress bar on the
// user-interface thread, nothing in a test).
class GenerationProgress {
public:
    virtual ~GenerationProgress() = default;
    virtual void Show() = 0;
    virtual void Step() = 0;
    virtual void Hide() = 0;
};

// What an item's toolpath generation is given: the tool, the work set-up,
// the drawing, the stock it starts from, the kind of run (4 simulation and
// shop documents, 5 the validation before NC generation, 6 after an edit),
// a flag word and where its messages go (none: the message service). The
// operation leaves the stock after it as its contour (GetContour).
struct CToolpathContext {
    CToolData* tool = nullptr;
    CWorkSetUp* workSetUp = nullptr;
    CEntityList* drawing = nullptr;
    int mode = 0;
    int flag = 0;
    GenerationMessages* messages = nullptr;
    // holes: none: no progress is shown.
    GenerationProgress* progress = nullptr;
    // The stock in front of the item, as the operations before it leave
    // it. None: the drawing's blank (a generation of one item on its own).
    const CContour* stock = nullptr;
};
// The one context type of every toolpath generation; its fifth word is the
// tool-change flag.
using GenerationContext = CToolpathContext;

class CMachiningBase;

// Walks the items of the sequence one by one where one entry stands for many.
class CMachiningItemVisitor {
public:
    virtual ~CMachiningItemVisitor() = default;
    // False stops the walk.
    virtual bool Visit(CMachiningBase& item) = 0;
};

class CMachiningBase : public platform::Object {
public:
    enum : int { KIND_OPERATION = 2, KIND_SINGLE_MOTION = 3 };

    CMachiningBase();
    ~CMachiningBase() override;
    CMachiningBase(const CMachiningBase&) = delete;
    CMachiningBase& operator=(const CMachiningBase&) = delete;

    // ---- the item's virtual operations -------------------------------------
    virtual CMachiningBase* ResolveItem(int value);
    virtual CMachiningBase* FindSubItem(int value);
    virtual int GetKind() const = 0;
    virtual int GenerateToolpath(CToolpathContext& context) = 0;
    virtual std::unique_ptr<CMachiningBase> Clone() const = 0;
    // Numeric queries that no item answers.
    virtual double ReservedQuery1(int, int, int, int, int, int, int, int) const { return 0.0; }
    virtual double ReservedQuery2(int, int, int) const { return 0.0; }
    virtual double ReservedQuery3(int, int, int) const { return 0.0; }
    virtual double ReservedQuery4(int, int, int) const { return 0.0; }
    virtual double ComputeMachiningTime(rxyzcoord_record& position, double& distance,
                                        const CMachineTimeData& machine, MotionState& state);
    virtual int SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position, int draw,
                                 MotionState* state);
    virtual CCLRecord* FindMotionNearPoint(CLPickContext& context);
    virtual int FindSecondaryMotionNearPoint(CLPickContext& context);
    virtual void SetGraphValueA(double value) { m_dGraphValueA = value; }
    virtual double GetGraphValueA() const { return m_dGraphValueA; }
    virtual void SetGraphValueB(double value) { m_dGraphValueB = value; }
    virtual double GetGraphValueB() const { return m_dGraphValueB; }
    // The extents of the item's toolpath, carried from the position that
    // state holds; the operations also walk their secondary list.
    virtual void AccumulateExtents(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                                   CLDrawState& state);
    // The items this entry stands for, each with its toolpath, one at a time:
    // an entry that keeps a long run of single motions out of memory makes
    // them when they are walked. Every other entry is its own one item. False
    // when the visitor stopped the walk.
    virtual bool VisitItems(CMachiningItemVisitor& visitor) { return visitor.Visit(*this); }

    // ---- queries the operation list asks of single motions ----------------
    // The single motions answer these; an operation has no motion type (-1),
    // no number of its own and no feed of its own.
    virtual int GetMotionType() const { return -1; }
    // The tool number of a tool motion, the subprogram id of a call.
    virtual int GetItemNumber() const { return 0; }
    // The feed rate of a feed or circular motion; undefined = modal.
    virtual double GetMotionFeedRate() const;
    // The 1-based line of the NC program block a motion was read from; -1
    // for a motion not read from a program.
    virtual int GetNCBlockNumber() const { return -1; }

    // ---- identity, flags, names --------------------------------------------
    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = id; }
    std::string GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    std::string GetToolId() const { return m_strToolId; }
    void SetToolId(const std::string& id) { m_strToolId = id; }
    int GetToolNumber() const { return m_nToolNumber; }
    void AssignToolNumber(int number) { m_nToolNumber = number; }
    int IsActive() const { return m_nActive; }
    void SetActive(int active) { m_nActive = active; }
    int IsSelected() const { return m_nSelected; }
    void SetSelected(int selected) { m_nSelected = selected; }

    // ---- times and lengths --------------------------------------------------
    double GetFeedLength() const { return m_dFeedLength; }
    void SetFeedLength(double v) { m_dFeedLength = v; }
    double GetFeedTime() const { return m_dFeedTime; }
    void SetFeedTime(double v) { m_dFeedTime = v; }
    double GetNonCuttingTime() const { return m_dNonCuttingTime; }
    void SetNonCuttingTime(double v) { m_dNonCuttingTime = v; }
    double GetToolChangeTime() const { return m_dToolChangeTime; }
    void SetToolChangeTime(double v) { m_dToolChangeTime = v; }
    double GetRapidLength() const { return m_dRapidLength; }
    void SetRapidLength(double v) { m_dRapidLength = v; }
    double GetCurrentFeed() const { return m_dCurrentFeed; }
    double GetToolDiameter() const { return m_dToolDiameter; }

    // ---- lists and positions -----------------------------------------------
    CCLRecordList& GetMainList() { return m_mainList; }
    const CCLRecordList& GetMainList() const { return m_mainList; }
    CCLRecordList& GetSecondList() { return m_secondList; }
    CCLRecordList* GetCurrentList() const { return m_pCurrentList; }
    int IsRelativeOutput() const { return m_nRelativeOutput; }
    const rxyzcoord_record& GetCurrentPosition() const { return m_currentPosition; }
    void SetCurrentPosition(const rxyzcoord_record& p) { m_currentPosition = p; }
    const rxyzcoord_record& GetStartPosition() const { return m_startPosition; }
    void SetStartPosition(const rxyzcoord_record& p) { m_startPosition = p; }
    int GetOutputToolNumber() const { return m_nOutputToolNumber; }

    // ---- motion output -------------------------------------------------------
    void AddRapidMotion(double x, double y, double z, int mode);
    void AddLinearMotion(double x, double y, double z, int mode);
    void AddCircularMotion(double endX, double endY, double centreX, double centreY, int endMode,
                           int centreMode, int direction);
    void AddThreadMotion(double x, double y, double z, int mode);
    CCLRecord* AddCompensatedLinearMotion(double x, double y, double z, int mode);
    CCLRecord* AddCompensatedRapidMotion(double x, double y, double z, int mode);
    CCLRecord* AddCompensatedCircularMotion(double endX, double endY, double centreX,
                                            double centreY, int endMode, int centreMode,
                                            int direction);

    // ---- data records ---------------------------------------------------------
    void AddDwell(double time);
    void AddSpindleSpeed(double cuttingSpeed, int constantSpeed, double spindleSpeed,
                         int direction);
    void AddFeedRate(double feed);
    void AddFeedMode(int mode);
    void AddCompensation(int type);
    void AddToolRecord(int toolNumber);
    void AddNCBlock(const std::string& text);
    void AddComment(const std::string& text);
    void AddMachiningPlane(int plane);
    void AddMiscFunction(int function);
    void AddStartOfOperation(const std::string& text);
    void AddToolChangeAt(int outputToolNumber, const rxyzcoord_record& point, double feed,
                         int firstWord, int secondWord);
    void AddSubprogramToolpathCall(int number);
    void AddSecondaryToolpathCall(int count);
    void AddSubprogramCall(int subprogramId, int repeatCount);
    void AddTableRotation(double angle, double retractZ);
    void AddLocalCoordinates(double x, double y, double z);
    void AddWorkCoordinates(int number, double x, double y, double z);

    // The position rule of every motion: mode 0 replaces, 1 adds, 2 is polar;
    // undefined coordinates stay.
    static void UpdatePosition(rxyzcoord_record& position, double x, double y, double z, int mode);

protected:
    // Appends to the current list (the main list while none is chosen).
    CCLRecord* Append(std::unique_ptr<CCLRecord> record);
    void SetCurrentList(CCLRecordList* list, int relative);
    // The relative conversion of a point while output is relative.
    void ToIncrement(double& x, double& y, double& z) const;
    // The straight-motion rule; none when the motion was dropped.
    CCLRecord* OutputStraight(std::unique_ptr<CCLRecord> record, double x, double y, double z,
                              int mode);
    CCLRecord* OutputArc(std::unique_ptr<class CCLCircular> record, double endX, double endY,
                         double centreX, double centreY, int endMode, int centreMode,
                         int direction);

    int m_nId = 0;
    int m_nActive = 1;
    int m_nSelected = 1;
    double m_dFeedLength = 0.0;
    double m_dFeedTime = 0.0;
    double m_dNonCuttingTime = 0.0;
    double m_dToolChangeTime = 0.0;
    double m_dRapidLength = 0.0;
    double m_dCurrentFeed = 0.0;
    double m_dValueC = 0.0;
    double m_dValueD = 0.0;
    double m_dToolDiameter = 0.0;
    int m_nSpindleDirection = 0;
    int m_nCoolant = 0;
    int m_nFeedMultiplier = 1;
    int m_nReservedWord = 0;
    CCLRecordList m_mainList;
    CCLRecordList m_secondList;
    CCLRecordList* m_pCurrentList = nullptr;
    std::string m_strToolId;
    std::string m_strName;
    int m_nToolNumber = 0;
    int m_nRelativeOutput = 0;
    rxyzcoord_record m_currentPosition{100.0, 100.0, 100.0};
    rxyzcoord_record m_startPosition{100.0, 100.0, 100.0};
    double m_dGraphValueA = 0.0;
    double m_dGraphValueB = 0.0;
    int m_nOutputToolNumber = -1;
    double m_dSpeedUnitFactor = 1000.0;
};
