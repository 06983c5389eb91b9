#include "commands/LineCommands.h"

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/MessageService.h"

namespace detail_linecommands {

constexpr double kGeometryTolerance = 1e-05;

// Step 1 of the two-point lines: the anchor, its rubber band, the next prompt.
void TakeFirstPoint(CCommandHost& host, const rxyzcoord_record& p, unsigned prompt)
{
    host.m_firstPoint = p;
    host.EntryBar().SetPointEntryState(1, 1, 0, prompt, p.x, p.y, p.z);
    host.SetRubberBand(1, p);
}

void Finish(CCommandHost& host)
{
    host.SetRubberBand(-1, host.m_firstPoint);
    host.Done();
    host.Invalidate();
}

void TwoPointLine(CCommandHost& host, const rxyzcoord_record& p, int command, int shape)
{
    if (host.Step() == 1) {
        TakeFirstPoint(host, p, 50000);
        return;
    }
    host.m_secondPoint = p;
    rxyzcoord_record end = p;
    if (shape == 1)
        end = {p.x, host.m_firstPoint.y, host.m_firstPoint.z};
    else if (shape == 2)
        end = {host.m_firstPoint.x, p.y, host.m_firstPoint.z};
    if (CEntityList* drawing = host.Drawing())
        drawing->AddLineOnLayer(host.m_firstPoint, end, command, 1, 0);
    Finish(host);
}

}  // namespace detail_linecommands

namespace linecommands {

void PointPointStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_linecommands::TwoPointLine(host, p, kLinePointPoint, 0);
}

void HorizontalStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_linecommands::TwoPointLine(host, p, kLineHorizontal, 1);
}

void VerticalStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_linecommands::TwoPointLine(host, p, kLineVertical, 2);
}

void MultilineStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1) {
        detail_linecommands::TakeFirstPoint(host, p, 50001);
        if (drawing) {
            drawing->DeleteTemporaryEntities();
            drawing->PushTemporaryPoint(p);
        }
        return;
    }
    host.m_secondPoint = p;
    if (drawing) {
        drawing->AddLineOnLayer(host.m_firstPoint, p, kMultiline, 1, 0);
        drawing->PushTemporaryPoint(host.m_firstPoint);
    }
    host.Invalidate();
    host.Step() = 1;
    host.m_firstPoint = p;
    host.SetRubberBand(1, p);
    host.EntryBar().SetReferencePoint(p.x, p.y, p.z);
}

int MultilineUndo(CCommandHost& host)
{
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr || host.CurrentCommand() != kMultiline || drawing->GetTemporaryCount() <= 1)
        return 0;
    drawing->Undo(nullptr);
    const rxyzcoord_record back = drawing->PopLastPoint();
    host.m_firstPoint = back;
    host.EntryBar().SetReferencePoint(back.x, back.y, back.z);
    host.SetRubberBand(1, back);
    host.Step() = 1;
    host.Invalidate();
    return 1;
}

void PointAngleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    using detail_linecommands::kGeometryTolerance;
    int& step = host.Step();
    if (step == 1) {
        host.m_firstPoint = p;
        host.MarkPoint(p);
        host.EntryBar().SetPrompt(50053);
        host.EntryBar().ShowValueEntry();
        return;
    }
    if (kind != 1) {
        platform::ShowMessageId(40073, platform::MB_OK);
        --step;
        return;
    }
    if (step == 2) {
        if (p.x < 0.0) {
            platform::ShowMessageId(40245, platform::MB_OK);
            --step;
            return;
        }
        if (p.x >= 360.0) {
            platform::ShowMessageId(40548, platform::MB_OK);
            --step;
            return;
        }
        host.m_secondPoint = p;
        host.EntryBar().SetPrompt(50045);
        host.EntryBar().ShowValueEntry();
        return;
    }
    if (p.x < kGeometryTolerance) {
        platform::ShowMessageId(40546, platform::MB_OK);
        --step;
        return;
    }
    host.m_thirdPoint = p;
    if (CEntityList* drawing = host.Drawing())
        drawing->AddLineAtAngle(host.m_firstPoint, host.m_secondPoint.x, p.x, kLinePointAngle);
    host.Done();
    host.Invalidate();
}

}  // namespace linecommands
