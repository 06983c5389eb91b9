#include "shell/CommandMap.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandIds.h"

namespace detail_commandmap {

using Handler = CommandMap::Handler;

void Nothing(CTAVOView&) {}
void Done(CTAVOView& view) { view.OnDone(); }
void Redraw(CTAVOView& view) { view.Invalidate(); }
void Geometry(CTAVOView& view) { view.OnViewGeometry(); }
void Machining(CTAVOView& view) { view.OnViewMachining(); }
void Simulate(CTAVOView& view) { view.OnViewSimulate(); }

template <void (CTAVODoc::*Member)()>
void OnDocument(CTAVOView& view)
{
    if (CTAVODoc* document = view.GetDocument())
        (document->*Member)();
}

struct Entry {
    int id;
    Handler handler;
};

// Menu, toolbar and accelerator commands whose handlers are other
// subsystems' (drawing, editing, machining, simulation, shop documents, NC
// program mode) and the view's own commands of later parts.
const int kLaterCommands[] = {
    // popup menu 114
    20301, 20299, 20293, 20294, 20295, 20296, 20298,
    // File
    20406, 20407, 20408, 20409, 57607, 57608, 57609, 57606, 20252, 20253, 20254, 20230, 20226,
    20272, 20273,
    // View
    20003, 20004, 20005, 20017, 20275, 20303, 59410, 20022, 20277, 20229,
    // Draw
    20041, 20088, 20168, 20156, 20045, 20155, 20157, 20158, 20159, 20160, 20111,
    20144, 20048, 20046, 20049, 20145, 20146, 20047, 20147, 20148, 20149, 20150, 20151, 20152, 20166,
    20050, 20190, 20052, 20051, 20053, 20153, 20154, 20169,
    20037, 20142, 20143, 20039, 20038, 20023, 20043, 20044,
    20029, 20030, 20031, 20032, 20033, 20034, 20035, 20028, 20036,
    20300, 20109, 20024, 20393, 20438,
    20042, 20069, 20070, 20351, 20439, 20267, 20263, 20264, 20091, 20337, 20116, 20265, 20266,
    20118, 20360, 20054,
    // Edit
    20071, 20072, 20073, 20269, 20074, 20270, 20075, 20076, 20125, 20077, 20078, 20124, 20090,
    20026, 20338, 20339, 20340, 20089, 20352, 20353,
    // Machining
    20436, 20082, 20083, 20084, 20087, 20068, 20106, 20086, 20085, 20065,
    20171, 20172, 20208, 20209, 20207, 20173, 20174, 20175, 20178, 20176, 20177, 20233,
    20185, 20186, 20187, 20188, 20189, 20211, 20212, 20213, 20274, 20214, 20192, 20191, 20332,
    20333, 20334, 20335, 20193, 20195, 20194, 20234, 20216, 20218,
    20196, 20228, 20197, 20198, 20359,
    // Toolpath
    20215, 20217, 20239, 20243, 20219, 20271, 20182, 20179, 20180, 20181, 20183, 20184, 20240,
    20241, 20358, 20310,
    // NCprogram
    20202, 20356, 20357, 20055, 20056, 20057, 20058, 20355,
    20161, 20163, 20164, 20165, 20162, 20006, 20245, 20302, 20167, 20007, 20009, 20336,
    20140, 20141, 20015, 20433,
    // toolbar buttons and internal commands
    20313, 20314, 20315, 20242, 20283, 20361, 20322, 20323, 20278, 20324, 20210, 20343, 20346,
    20347, 20350, 20348, 20349, 20062, 20424, 20425, 20426,
    // document commands of the tool database, machine, password, working
    // folder, configuration backup, thread standard, custom objects,
    // version 7.1 files and shop documents
    20016, 20227, 20261, 20403, 20250, 20251, 20231, 20344, 20341, 20138, 20200, 20199,
};

// Answered and doing nothing in this edition: combination hole, back
// spotface, the milling operations, engrave and the part rotation button.
const int kSilentCommands[] = {20107, 20067, 20094, 20095, 20093, 20105, 20114, 20103,
                               20104, 20066, 20437, 20092, 20115, 20329, 20362};

const Entry kOwnCommands[] = {
    {cmd::kDone, &Done},
    {cmd::kCancel, &Done},
    {20002, &Redraw},
    {20279, &Geometry},
    {20280, &Machining},
    {20281, &Simulate},
    {cmd::kFileNew, &OnDocument<&CTAVODoc::OnFileNew>},
    {cmd::kFileSave, &OnDocument<&CTAVODoc::OnFileSave>},
    {cmd::kOpenLastFile, &OnDocument<&CTAVODoc::OnOpenLastFile>},
    {cmd::kSaveDefaults, &OnDocument<&CTAVODoc::OnSaveDefaults>},
    {cmd::kLoadDefaults, &OnDocument<&CTAVODoc::OnLoadDefaults>},
    {20081, &OnDocument<&CTAVODoc::OnEditUndo>},
    {20102, &OnDocument<&CTAVODoc::OnEditRedo>},
};

const int kPaneMessages[] = {cmd::kPaneEditItem,       cmd::kPaneDeleteItem,
                             cmd::kPaneSetInsertPosition, cmd::kPaneEditWorkSetUp,
                             cmd::kPaneChangeTool,     cmd::kPaneShowTool,
                             cmd::kPanePreview,        cmd::kPaneStatusTexts,
                             cmd::kPaneMachiningLocations};

std::map<int, Handler>& Registered()
{
    static std::map<int, Handler> handlers;
    return handlers;
}

bool IsIn(int id, const int* first, const int* last) { return std::find(first, last, id) != last; }

}  // namespace detail_commandmap

std::vector<int> CommandMap::CommandIds()
{
    using namespace detail_commandmap;
    std::vector<int> ids;
    for (const Entry& e : kOwnCommands)
        ids.push_back(e.id);
    ids.insert(ids.end(), std::begin(kLaterCommands), std::end(kLaterCommands));
    ids.insert(ids.end(), std::begin(kSilentCommands), std::end(kSilentCommands));
    return ids;
}

std::vector<int> CommandMap::PaneMessages()
{
    using namespace detail_commandmap;
    return std::vector<int>(std::begin(kPaneMessages), std::end(kPaneMessages));
}

CommandMap::Handler CommandMap::Find(int commandId)
{
    using namespace detail_commandmap;
    const auto registered = Registered().find(commandId);
    if (registered != Registered().end())
        return registered->second;
    for (const Entry& e : kOwnCommands)
        if (e.id == commandId)
            return e.handler;
    if (IsIn(commandId, std::begin(kSilentCommands), std::end(kSilentCommands)))
        return &Nothing;
    if (IsIn(commandId, std::begin(kLaterCommands), std::end(kLaterCommands)))
        return &CommandMap::NotAvailable;
    return nullptr;
}

void CommandMap::Register(int commandId, Handler handler)
{
    detail_commandmap::Registered()[commandId] = handler;
}

void CommandMap::NotAvailable(CTAVOView&) { ReportNotAvailable(); }

void CommandMap::ReportNotAvailable()
{
    platform::DoMessageBox(platform::LoadString(45950),
                           platform::MB_OK | platform::MB_ICONINFORMATION);
}

int CTAVOView::OnCommand(int commandId)
{
    CommandMap::Handler handler = CommandMap::Find(commandId);
    if (handler == nullptr)
        return 0;
    handler(*this);
    return 1;
}

int CTAVOView::OnPaneMessage(int message, int wParam, int lParam)
{
    using namespace detail_commandmap;
    if (!IsIn(message, std::begin(kPaneMessages), std::end(kPaneMessages)))
        return 0;
    m_nPaneWParam = wParam;
    m_nPaneLParam = lParam;
    if (CommandMap::Handler handler = CommandMap::Find(message)) {
        handler(*this);
        return 1;
    }
    if (message == cmd::kPaneSetInsertPosition) {
        m_nInsertPosition = wParam;
        m_nPaneOperation = lParam;
        return 1;
    }
    CommandMap::NotAvailable(*this);
    return 1;
}
