#pragma once
// The view's starters and step adapters of the line, arc and circle
// constructions: a command row names Start<id, prompt, entry> and
// OnStep<handler>, and each step runs on the view's command host.
#include "commands/CEntryBar.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"

namespace constructioncommands {

using HostStep = void (*)(CCommandHost&, rxyzcoord_record, platform::DeviceContext*, int);

// A Draw command at step 0 with its first prompt; PointEntry 1 asks for
// absolute points, 0 for an object.
template <int Id, unsigned Prompt, int PointEntry>
void Start(CTAVOView& view)
{
    view.StartCommand(Id, 1, 3, true, Prompt);
    if (PointEntry == 0) {
        CEntryBar& bar = view.CommandHost().EntryBar();
        bar.EnablePointEntry(0);
        bar.EnableSideEntry(1);
    }
}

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

// The arc or circle that the running command would make with the cursor at
// the point, drawn as a polyline of the view's arc resolution, with the line
// from the rubber band's anchor (not for the two- and three-point circles).
// Drawing it twice in the inverting mode takes it off again.
void DrawArcPreview(CTAVOView& view, platform::DeviceContext* dc, const rxyzcoord_record& to);

}  // namespace constructioncommands
