/*
 * Appends the compensated CL records and hands each the programmed end point. The base motion
 * works out the coordinates and the overrides here only replace the append step, so
 * SetProgrammedEndPoint has to be called before generation; otherwise kUnsetCoordinate values
 * reach the record.
 */
#include "machining/motions/CCRCMotions.h"

#include "machining/framework/cl/CCLCompensatedCircular.h"
#include "machining/framework/cl/CCLCompensatedLinear.h"
#include "machining/framework/cl/CCLCompensatedRapid.h"

TAVO_IMPLEMENT_SERIAL(CCRCSMFeedMotion, platform::VERSIONABLE_SCHEMA | 1)
TAVO_IMPLEMENT_SERIAL(CCRCSMRapidMotion, platform::VERSIONABLE_SCHEMA | 1)
TAVO_IMPLEMENT_SERIAL(CCRCSMCircularMotion, platform::VERSIONABLE_SCHEMA | 1)

void CCRCSMFeedMotion::AppendMotion(const rxyzcoord_record& e) {
    // The record's own end is e, while the programmed point travels through SetCompensatedPoint.
    // If the cast yields null, that point is simply not set.
    if (auto* record = dynamic_cast<CCLCompensatedLinear*>(AddCompensatedLinearMotion(e.x, e.y, e.z, m_nInputMode)))
        record->SetCompensatedPoint(m_programmedEnd);
}

void CCRCSMRapidMotion::AppendMotion(const rxyzcoord_record& e) {
    if (auto* record = dynamic_cast<CCLCompensatedRapid*>(AddCompensatedRapidMotion(e.x, e.y, e.z, m_nInputMode)))
        record->SetCompensatedPoint(m_programmedEnd);
}

void CCRCSMCircularMotion::AppendArc(double endX, double endY, double centreX, double centreY, int endMode,
                                     int centreMode) {
    // Every input type gets its record; the test below only limits which ones also carry the
    // programmed point.
    CCLRecord* appended =
        AddCompensatedCircularMotion(endX, endY, centreX, centreY, endMode, centreMode, GetDirection());
    const int type = GetArcInputType();
    // Only the centre-and-end arcs are the ones the import makes from a program.
    if (type != kCentreEndCw && type != kCentreEndCcw) return;
    if (auto* record = dynamic_cast<CCLCompensatedCircular*>(appended)) record->SetCompensatedPoint(m_programmedEnd);
}
