#pragma once
// A single motion: an item of the machining sequence that the user enters
// directly (a motion, a modal setting, a control record). It owns the CL
// records that its generation rebuilds from its own fields.
#include <string>

#include "machining/framework/operations/CMachiningBase.h"

class COperationList;
class CTavEntity;
namespace platform {
class DeviceContext;
}

constexpr double kUnsetCoordinate = -999999.999;

class CSingleMotion : public CMachiningBase {
public:
    enum InputMode : int { kAbsolute = 0, kRelative = 1, kPolar = 2 };

    CSingleMotion();

    int GetKind() const override { return KIND_SINGLE_MOTION; }
    int GetMotionType() const override = 0;

    void SetEndPoint(double x, double y, double z, int inputMode);
    rxyzcoord_record GetEndPoint() const { return m_endPoint; }
    int GetInputMode() const { return m_nInputMode; }
    void SelectOwnToolpath();
    void SetRegenerate(int flag) { m_nRegenerate = flag; }
    int NeedsRegeneration() const { return m_nRegenerate; }
    int GetSubprogramItemNumber() const { return m_nSubprogramItem; }
    void SetSubprogramItemNumber(int number) { m_nSubprogramItem = number; }
    int GetNCBlockNumber() const override { return m_nNCBlock; }
    void SetNCBlockNumber(int number) { m_nNCBlock = number; }

    // Rebuilds the name from the fields; radial values are shown doubled
    // when the work set-up gives X as a diameter.
    virtual void BuildDescription(bool diameterDisplay) { (void)diameterDisplay; }
    // The absolute end point reached from the previous tool position.
    virtual rxyzcoord_record ComputeEndPoint(double px, double py, double pz) const;

    // Replays the motion records (subprogram call, linear, rapid, circular,
    // dwell, helical, cylindrical). With a step controller (stepping != 0)
    // and the block step mode it pauses after the record's last CL record
    // when its NC block differs from the last one paused after; the pause is
    // the simulation's step gate, which Stop releases. Returns 0; 1 when the
    // solid mode replays nothing without a step controller.
    int SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position, int stepping,
                         MotionState* state) override;

    // Draws the record's path (its CL records from the start position), a
    // given entity with its mirror image about the axis, markers at the
    // start and the end, and for a record of the main sequence the tool at
    // the start. The modal and control records draw nothing; the start of a
    // group of single motions draws the items of its group instead; a call
    // draws its subprogram's motions before its own records. The sequence
    // is the operation list the group and the call look in; word is only
    // passed on.
    void DrawToolpathGL(COpenGL* gl, CToolData* tool, CTavEntity* entity, int word, rxyzcoord_record start,
                        const COperationList* sequence = nullptr);
    void DrawToolpathDC(platform::DeviceContext* dc, CToolData* tool, CTavEntity* entity, int word,
                        rxyzcoord_record start, const COperationList* sequence = nullptr);

protected:
    // Clears the own CL list, directs the output to it and notes the start.
    void BeginGeneration();
    // Motion records hand the reached position to the next item.
    void EndMotionGeneration(CToolpathContext& context);
    void CopySingleMotionTo(CSingleMotion& clone) const;
    // The layout the text records (comments, NC blocks) share: the text,
    // then id, name and subprogram item.
    void SerializeTextMotion(platform::Archive& ar, std::string& text);

    rxyzcoord_record m_endPoint{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
    int m_nInputMode = 0;
    int m_nRegenerate = 1;
    int m_nSubprogramItem = 0;
    int m_nNCBlock = -1;
};

// Description helpers: "%.5lf" in the C locale; an unset value gives "".
std::string MotionNumber(double value);
