/*
 * Lets a test run a command's step function directly. Start must come first, as it sets the
 * handler that Dispatch calls; the handler then works on the drawing, the bar and the step through
 * the CCommandHost interface. The state is public, so tests read the outcome straight from the
 * members.
 */
#pragma once
// A command host without a window: the drawing, the entry bar and the
// command state, with a dispatcher that counts steps as the view's does.
#include <vector>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"

using TestStep = void (*)(CCommandHost&, rxyzcoord_record, platform::DeviceContext*, int);

class FakeHost : public CCommandHost {
public:
    FakeHost() { drawing.ResetLayers(); }
    int& Step() override { return step; }
    int CurrentCommand() const override { return command; }
    CEntityList* Drawing() override { return &drawing; }
    CEntryBar& EntryBar() override { return bar; }
    void Done() override
    {
        ++doneCount;
        command = -1;
        step = 0;
        rubber = -1;
        bar.ResetEntryBar();
    }
    void SetRubberBand(int kind, const rxyzcoord_record&) override { rubber = kind; }
    void MarkPoint(const rxyzcoord_record& p) override { marks.push_back(p); }
    SnapSettings Snaps() const override { return snaps; }

    // Does not call the handler, and leaves the selection, the rubber band and doneCount as they
    // were.
    void Start(int id, TestStep handler)
    {
        command = id;
        step = 0;
        stepHandler = handler;
        bar.ResetEntryBar();
    }
    // The step is counted before the call, so the first click arrives as step 1. A handler that
    // refuses a click has to set the step back itself.
    void Dispatch(const rxyzcoord_record& p, int kind)
    {
        ++step;
        stepHandler(*this, p, nullptr, kind);
    }
    // The entities not deleted, in creation order.
    std::vector<CTavEntity*> Live()
    {
        std::vector<CTavEntity*> out;
        for (auto& e : drawing.Entities())
            if (!e->IsDeleted())
                out.push_back(e.get());
        return out;
    }

    CEntityList drawing;
    CEntryBar bar;
    SnapSettings snaps;
    int command = -1;
    int step = 0;
    int rubber = -1;
    int doneCount = 0;
    std::vector<rxyzcoord_record> marks;
    TestStep stepHandler = nullptr;
};

inline rxyzcoord_record StartOf(const CTavEntity* e)
{
    rxyzcoord_record p{};
    e->GetStartPoint(p);
    return p;
}

inline rxyzcoord_record EndOf(const CTavEntity* e)
{
    rxyzcoord_record p{};
    e->GetEndPoint(p);
    return p;
}
