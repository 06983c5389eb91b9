// The output operations of the machining items: each creates the record of
// the right type, fills it, keeps the running tool position, drops motions
// that do not move, converts absolute input into increments while output is
// relative, and appends the record to the current list.
#include <cmath>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLComment.h"
#include "machining/framework/cl/CCLCompensatedCircular.h"
#include "machining/framework/cl/CCLCompensatedLinear.h"
#include "machining/framework/cl/CCLCompensatedRapid.h"
#include "machining/framework/cl/CCLCompensation.h"
#include "machining/framework/cl/CCLDwell.h"
#include "machining/framework/cl/CCLFeedMode.h"
#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLLocalCoordinates.h"
#include "machining/framework/cl/CCLMachiningPlane.h"
#include "machining/framework/cl/CCLMiscFunction.h"
#include "machining/framework/cl/CCLNCBlock.h"
#include "machining/framework/cl/CCLRapid.h"
#include "machining/framework/cl/CCLSecondaryToolpathCall.h"
#include "machining/framework/cl/CCLSpindleSpeed.h"
#include "machining/framework/cl/CCLStartOfOperation.h"
#include "machining/framework/cl/CCLSubprogramToolpathCall.h"
#include "machining/framework/cl/CCLTableRotation.h"
#include "machining/framework/cl/CCLThreadMotion.h"
#include "machining/framework/cl/CCLTool.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CCLWorkCoordinates.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/operations/CMachiningBase.h"

namespace detail_machiningBaseOutput {
// The comparison is exact because the mark is assigned and not computed. Arithmetic on a marked
// value would lose the mark, so the test has to come before any sum or difference.
bool IsUndefined(double v)
{
    return v == kUndefinedCoordinate;
}
}  // namespace detail_machiningBaseOutput

void CMachiningBase::UpdatePosition(rxyzcoord_record& position, double x, double y, double z,
                                    int mode)
{
    using detail_machiningBaseOutput::IsUndefined;
    if (mode == CL_ABSOLUTE) {
        if (!IsUndefined(x))
            position.x = x;
        if (!IsUndefined(y))
            position.y = y;
        if (!IsUndefined(z))
            position.z = z;
    } else if (mode == CL_INCREMENTAL) {
        // Each axis is tested by itself, since adding the undefined mark would spoil the running
        // position for every later motion.
        if (!IsUndefined(x))
            position.x += x;
        if (!IsUndefined(y))
            position.y += y;
        if (!IsUndefined(z))
            position.z += z;
    } else if (mode == CL_POLAR) {
        // In polar mode x is an angle in degrees and y a distance from the present position, while
        // z is ignored. From (10, 5), x = 90 and y = 20 lead to (10, 25). Neither value is tested
        // for undefined here.
        const double angle = DegToRad(x);
        position.x += std::cos(angle) * y;
        position.y += std::sin(angle) * y;
    }
}

// Ownership goes to the list. The pointer handed back does not own the record.
CCLRecord* CMachiningBase::Append(std::unique_ptr<CCLRecord> record)
{
    CCLRecordList* list = m_pCurrentList != nullptr ? m_pCurrentList : &m_mainList;
    return list->Append(std::move(record));
}

// List and output mode change together, but the running position stays, so the next increment is
// still measured from the last motion of the list used before.
void CMachiningBase::SetCurrentList(CCLRecordList* list, int relative)
{
    m_pCurrentList = list;
    m_nRelativeOutput = relative;
}

// Works on the position before the motion, so it has to run before UpdatePosition. An undefined
// axis becomes 0.0, an increment that does not move, and no longer carries the mark.
void CMachiningBase::ToIncrement(double& x, double& y, double& z) const
{
    using detail_machiningBaseOutput::IsUndefined;
    x = IsUndefined(x) ? 0.0 : x - m_currentPosition.x;
    y = IsUndefined(y) ? 0.0 : y - m_currentPosition.y;
    z = IsUndefined(z) ? 0.0 : z - m_currentPosition.z;
}

CCLRecord* CMachiningBase::OutputStraight(std::unique_ptr<CCLRecord> record, double x, double y,
                                          double z, int mode)
{
    // The converted values go into the record, while the position is updated from the caller's own
    // values and mode. At (100, 100, 100) with relative output, an absolute target (120,
    // undefined, 100) is written as the increment (20, 0, 0), and the position becomes (120, 100,
    // 100).
    double wx = x, wy = y, wz = z;
    int written = mode;
    if (m_nRelativeOutput == 1 && mode == CL_ABSOLUTE) {
        ToIncrement(wx, wy, wz);
        written = CL_INCREMENTAL;
    }
    // Only increments are tested for standstill, whether converted or given as such. An absolute
    // motion to the present position is still written while output is absolute, and so is a polar
    // one.
    if (written == CL_INCREMENTAL) {
        const double tol = GetGeometryTolerance();
        auto still = [tol](double v) {
            return detail_machiningBaseOutput::IsUndefined(v) || std::fabs(v) < tol;
        };
        // The record is freed on this return and the position stays untouched. A tiny step towards
        // an absolute target is therefore not lost: it is contained in the next increment that
        // gets written.
        if (still(wx) && still(wy) && still(wz))
            return nullptr;
    }
    UpdatePosition(m_currentPosition, x, y, z, mode);
    record->SetEndPoint(wx, wy, wz, written);
    return Append(std::move(record));
}

CCLRecord* CMachiningBase::OutputArc(std::unique_ptr<CCLCircular> record, double endX,
                                     double endY, double centreX, double centreY, int endMode,
                                     int centreMode, int direction)
{
    // The end compared is where the arc ends, whatever the input mode: an
    // incremental end equal to the position is a real arc, a zero increment
    // would be a full circle.
    const double tol = GetGeometryTolerance();
    // The move is tried on a copy, so a dropped arc leaves the running position alone. The
    // undefined z keeps the height, as arcs are given in x and y only.
    rxyzcoord_record end = m_currentPosition;
    UpdatePosition(end, endX, endY, kUndefinedCoordinate, endMode);
    // An arc that ends where it starts gives null whatever its centre, so a full circle has to be
    // passed as at least two arcs.
    if (std::fabs(m_currentPosition.x - end.x) < tol && std::fabs(m_currentPosition.y - end.y) < tol)
        return nullptr;
    double ex = endX, ey = endY, ez = kUndefinedCoordinate;
    double cx = centreX, cy = centreY, cz = kUndefinedCoordinate;
    int writtenEnd = endMode;
    int writtenCentre = centreMode;
    // End and centre have their own modes and are converted separately, both from the start of the
    // arc. At (50, 0), an absolute end (0, 50) with centre (0, 0) becomes the end increment (-50,
    // 50) and the centre increment (-50, 0).
    if (m_nRelativeOutput == 1) {
        if (centreMode == CL_ABSOLUTE) {
            ToIncrement(cx, cy, cz);
            // ToIncrement has turned the undefined z into 0.0; the centre gets its mark back,
            // whereas a converted end keeps the zero.
            cz = kUndefinedCoordinate;
            writtenCentre = CL_INCREMENTAL;
        }
        if (endMode == CL_ABSOLUTE) {
            ToIncrement(ex, ey, ez);
            writtenEnd = CL_INCREMENTAL;
        }
    }
    // The position may move only now, because both conversions above measure from the old one.
    UpdatePosition(m_currentPosition, endX, endY, kUndefinedCoordinate, endMode);
    record->SetCentre(cx, cy, cz, writtenCentre);
    record->SetDirection(direction);
    record->SetEndPoint(ex, ey, ez, writtenEnd);
    return Append(std::move(record));
}

// The result is not passed on, so the caller is not told when a motion was dropped for standing
// still.
void CMachiningBase::AddRapidMotion(double x, double y, double z, int mode)
{
    OutputStraight(std::make_unique<CCLRapid>(), x, y, z, mode);
}

void CMachiningBase::AddLinearMotion(double x, double y, double z, int mode)
{
    OutputStraight(std::make_unique<CCLLinear>(), x, y, z, mode);
}

void CMachiningBase::AddCircularMotion(double endX, double endY, double centreX, double centreY,
                                       int endMode, int centreMode, int direction)
{
    OutputArc(std::make_unique<CCLCircular>(), endX, endY, centreX, centreY, endMode, centreMode,
              direction);
}

void CMachiningBase::AddThreadMotion(double x, double y, double z, int mode)
{
    // Thread motions bypass OutputStraight: the record takes the coordinates and mode as given,
    // even while output is relative, and a motion without travel is kept. The position is still
    // updated, so the motions after it continue from its end.
    UpdatePosition(m_currentPosition, x, y, z, mode);
    auto record = std::make_unique<CCLThreadMotion>();
    record->SetEndPoint(x, y, z, mode);
    Append(std::move(record));
}

// Gives null when the motion was dropped, so the result has to be tested before use.
CCLRecord* CMachiningBase::AddCompensatedLinearMotion(double x, double y, double z, int mode)
{
    return OutputStraight(std::make_unique<CCLCompensatedLinear>(), x, y, z, mode);
}

CCLRecord* CMachiningBase::AddCompensatedRapidMotion(double x, double y, double z, int mode)
{
    return OutputStraight(std::make_unique<CCLCompensatedRapid>(), x, y, z, mode);
}

// Follows the same rules as a plain arc, including null for an arc that ends at its start.
CCLRecord* CMachiningBase::AddCompensatedCircularMotion(double endX, double endY, double centreX,
                                                        double centreY, int endMode,
                                                        int centreMode, int direction)
{
    return OutputArc(std::make_unique<CCLCompensatedCircular>(), endX, endY, centreX, centreY,
                     endMode, centreMode, direction);
}

void CMachiningBase::AddDwell(double time)
{
    // Only an exact zero is left out; any other time, even a negative one, is written.
    if (time == 0.0)
        return;
    auto record = std::make_unique<CCLDwell>();
    record->SetDwellTime(time);
    Append(std::move(record));
}

void CMachiningBase::AddSpindleSpeed(double cuttingSpeed, int constantSpeed, double spindleSpeed,
                                     int direction)
{
    // The constructor takes the spindle speed first, the reverse of the order in this method's
    // parameters.
    auto record = std::make_unique<CCLSpindleSpeed>(spindleSpeed, cuttingSpeed);
    record->SetConstantSurfaceSpeed(constantSpeed);
    record->SetDirection(direction);
    Append(std::move(record));
}

void CMachiningBase::AddFeedRate(double feed)
{
    auto record = std::make_unique<CCLFeedRate>();
    record->SetFeed(feed);
    // The feed is remembered for GetCurrentFeed. A record is written on each call, even when the
    // feed has not changed.
    m_dCurrentFeed = feed;
    Append(std::move(record));
}

void CMachiningBase::AddFeedMode(int mode)
{
    auto record = std::make_unique<CCLFeedMode>();
    record->SetFeedMode(mode);
    Append(std::move(record));
}

void CMachiningBase::AddCompensation(int type)
{
    auto record = std::make_unique<CCLCompensation>();
    record->SetCompensation(type);
    Append(std::move(record));
}

// Writes the number into the record only; the item's own tool number and output tool number stay
// as they are.
void CMachiningBase::AddToolRecord(int toolNumber)
{
    auto record = std::make_unique<CCLTool>();
    record->SetToolNumber(toolNumber);
    Append(std::move(record));
}

void CMachiningBase::AddNCBlock(const std::string& text)
{
    auto record = std::make_unique<CCLNCBlock>();
    record->SetText(text);
    Append(std::move(record));
}

void CMachiningBase::AddComment(const std::string& text)
{
    auto record = std::make_unique<CCLComment>();
    record->SetText(text);
    Append(std::move(record));
}

void CMachiningBase::AddMachiningPlane(int plane)
{
    auto record = std::make_unique<CCLMachiningPlane>();
    record->SetPlane(plane);
    Append(std::move(record));
}

void CMachiningBase::AddMiscFunction(int function)
{
    auto record = std::make_unique<CCLMiscFunction>();
    record->SetFunction(function);
    Append(std::move(record));
}

void CMachiningBase::AddStartOfOperation(const std::string& text)
{
    auto record = std::make_unique<CCLStartOfOperation>();
    record->SetText(text);
    Append(std::move(record));
}

void CMachiningBase::AddToolChangeAt(int outputToolNumber, const rxyzcoord_record& point,
                                     double feed, int firstWord, int secondWord)
{
    auto record = std::make_unique<CCLToolChange>();
    // -1 stands for the item's own output tool number. That member itself starts at -1, so the
    // record carries -1 until it has been set.
    record->SetToolNumber(outputToolNumber == -1 ? m_nOutputToolNumber : outputToolNumber);
    // The point is stored in the record only. The running position does not move to it, so a
    // following increment is still measured from the last motion.
    record->SetFirstPosition(point);
    record->SetFeed(feed);
    record->SetCoolant(firstWord);
    record->SetSpindleDirection(secondWord);
    Append(std::move(record));
    // The feed follows as a record of its own, behind the tool change, which also makes it the
    // current feed of the item.
    AddFeedRate(feed);
}

void CMachiningBase::AddSubprogramToolpathCall(int number)
{
    auto record = std::make_unique<CCLSubprogramToolpathCall>();
    record->SetNumber(number);
    Append(std::move(record));
}

// Like every record, the call lands in the list chosen at the moment, so the main list has to be
// current if the call belongs there.
void CMachiningBase::AddSecondaryToolpathCall(int count)
{
    auto record = std::make_unique<CCLSecondaryToolpathCall>();
    record->SetCount(count);
    Append(std::move(record));
}

void CMachiningBase::AddSubprogramCall(int subprogramId, int repeatCount)
{
    auto record = std::make_unique<CSubProgCall>();
    record->SetSubprogramId(subprogramId);
    record->SetRepeatCount(repeatCount);
    Append(std::move(record));
}

void CMachiningBase::AddTableRotation(double angle, double retractZ)
{
    auto record = std::make_unique<CCLTableRotation>();
    record->SetAngle(angle);
    record->SetSecondValue(retractZ);
    // The retract height is stored twice, as the second value and as an absolute end point in z
    // alone. The running position is not changed by it.
    record->SetEndPoint(kUndefinedCoordinate, kUndefinedCoordinate, retractZ, CL_ABSOLUTE);
    Append(std::move(record));
}

void CMachiningBase::AddLocalCoordinates(double x, double y, double z)
{
    auto record = std::make_unique<CCLLocalCoordinates>();
    // The origin is written as absolute even while output is relative, and the running position is
    // neither converted nor moved.
    record->SetEndPoint(x, y, z, CL_ABSOLUTE);
    Append(std::move(record));
}

void CMachiningBase::AddWorkCoordinates(int number, double x, double y, double z)
{
    auto record = std::make_unique<CCLWorkCoordinates>();
    record->SetNumber(number);
    // As with local coordinates, the values go in unconverted and the running position stays the
    // same.
    record->SetEndPoint(x, y, z, CL_ABSOLUTE);
    Append(std::move(record));
}
