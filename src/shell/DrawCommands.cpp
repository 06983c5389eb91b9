#include "shell/DrawCommands.h"

#include "commands/CompletionTable.h"
#include "commands/LineCommands.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"

namespace detail_drawcommands {

constexpr int kDrawGroup = 3;
constexpr int kPointInput = 1;

void StartDraw(CTAVOView& view, int command, unsigned prompt)
{
    view.StartCommand(command, kPointInput, kDrawGroup, true, prompt);
}

}  // namespace detail_drawcommands

namespace drawcommands {

template <HostStep Step>
void OnStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    ViewCommandHost& host = view.CommandHost();
    const unsigned before = host.EntryBar().Revision();
    Step(host, point, dc, kind);
    if (host.EntryBar().Revision() != before && host.EntryBar().PromptId() != 0)
        if (CTAVOFrameServices* frame = GetFrameServices())
            frame->SetPrompt(host.EntryBar().PromptId());
}

template void OnStep<&linecommands::PointPointStep>(CTAVOView&, rxyzcoord_record,
                                                    platform::DeviceContext*, int);
template void OnStep<&linecommands::MultilineStep>(CTAVOView&, rxyzcoord_record,
                                                   platform::DeviceContext*, int);
template void OnStep<&linecommands::HorizontalStep>(CTAVOView&, rxyzcoord_record,
                                                    platform::DeviceContext*, int);
template void OnStep<&linecommands::VerticalStep>(CTAVOView&, rxyzcoord_record,
                                                  platform::DeviceContext*, int);
template void OnStep<&linecommands::PointAngleStep>(CTAVOView&, rxyzcoord_record,
                                                    platform::DeviceContext*, int);

void StartLinePointPoint(CTAVOView& view)
{
    detail_drawcommands::StartDraw(view, linecommands::kLinePointPoint, 50015);
}

void StartMultiline(CTAVOView& view)
{
    detail_drawcommands::StartDraw(view, linecommands::kMultiline, 50015);
}

void StartLineHorizontal(CTAVOView& view)
{
    detail_drawcommands::StartDraw(view, linecommands::kLineHorizontal, 50015);
}

void StartLineVertical(CTAVOView& view)
{
    detail_drawcommands::StartDraw(view, linecommands::kLineVertical, 50015);
}

void StartLinePointAngle(CTAVOView& view)
{
    detail_drawcommands::StartDraw(view, linecommands::kLinePointAngle, 50015);
}

void EndSelection(CTAVOView& view)
{
    completions::EndSelection(view.CommandHost(), view.GetDrawingDC(), view.IsInStep());
}

}  // namespace drawcommands
