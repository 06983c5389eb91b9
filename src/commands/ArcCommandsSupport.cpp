/*
 * Gives the construction step handlers a common way to refuse an input, pick an object, build and
 * store an arc, and end. Refusals and a pick made without a drawing lower the host's step counter,
 * so a handler should return straight after them without changing the step itself. Picked objects
 * gather in the drawing's selection, which Finish empties before it ends the command.
 */
#include "commands/ArcCommandsSupport.h"

#include <cstdio>
#include <vector>

#include "commands/CommandHost.h"
#include "commands/Selection.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_arccommandssupport {

// The ids passed in must name texts whose conversions match the values in number and type; the
// Format overloads pass doubles, so %f or %g fits and %d does not.
template <typename... Values>
std::string FormatValues(unsigned id, Values... values)
{
    const std::string format = platform::LoadString(id);
    char buffer[512];
    // snprintf cuts the result at 511 characters plus the terminator, so a long text is shortened
    // rather than overrunning the buffer.
    std::snprintf(buffer, sizeof buffer, format.c_str(), values...);
    return buffer;
}

}  // namespace detail_arccommandssupport

namespace commandsteps {

void Refuse(CCommandHost& host, unsigned messageId)
{
    platform::ShowMessageId(messageId, platform::MB_OK);
    --host.Step();
}

void RefuseText(CCommandHost& host, const std::string& text)
{
    platform::DoMessageBox(text, platform::MB_OK);
    --host.Step();
}

std::string Format(unsigned id, double a) { return detail_arccommandssupport::FormatValues(id, a); }

std::string Format(unsigned id, double a, double b)
{
    return detail_arccommandssupport::FormatValues(id, a, b);
}

CTavEntity* PickObject(CCommandHost& host, const rxyzcoord_record& p, unsigned typeMask,
                       unsigned wrongTypeMessage, const ObjectFilter& filter)
{
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr) {
        --host.Step();
        return nullptr;
    }
    // A new pick sequence starts from an empty pick list: what an earlier
    // command left there must not stand in for this command's first object.
    if (host.Step() == 1 && host.m_pChosenEntity == nullptr)
        drawing->ClearSelection(0);
    selection::PickRule rule;
    rule.typeMask = typeMask;
    rule.typeMessage = wrongTypeMessage;
    // The lambda keeps a reference to filter, so the rule must not outlive this call. An empty
    // filter leaves keep unset.
    if (filter)
        rule.keep = [&filter](CTavEntity& e) { return filter(e); };
    CTavEntity* taken = selection::PickOne(host, p, rule);
    if (taken != nullptr)
        drawing->AddToSelection(taken, host.SelectionColour(), nullptr);
    return taken;
}

arctype_record Circle(const rxyzcoord_record& centre, double radius)
{
    arctype_record arc;
    arc.cx = centre.x;
    arc.cy = centre.y;
    arc.cz = centre.z;
    arc.radius = radius;
    // The full turn is written as 0 to 360 degrees, so start and end stay different numbers
    // although they meet at one point.
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = 0.0;
    arc.end_angle = 360.0;
    return arc;
}

CTavEntity* AddArc(CCommandHost& host, const arctype_record& arc, int command)
{
    CEntityList* drawing = host.Drawing();
    // Without a drawing nothing is added and the caller gets null.
    return drawing ? drawing->AddArcOnLayer(arc, command, 1, 0) : nullptr;
}

void Finish(CCommandHost& host)
{
    if (CEntityList* drawing = host.Drawing())
        drawing->ClearSelection(0);
    host.SetRubberBand(-1, host.m_firstPoint);
    host.Done();
    host.Invalidate();
}

}  // namespace commandsteps
