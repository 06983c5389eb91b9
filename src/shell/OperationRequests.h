#pragma once
// The main view's answers to the operation page's requests: delete an item,
// move the insertion point, edit the work set-up and the machining
// locations, change and show a tool, redefine an operation, preview it.
// Dialogs are reached through a small interface that tests replace.
#include <memory>

class CEntityList;
class CTAVOView;
class CToolData;
struct BlankExtent;
class CTAVOOperationPage;

namespace operationrequests {

class RequestDialogs {
public:
    virtual ~RequestDialogs() = default;
    // A new tool for an operation of the given command id; null on Cancel.
    virtual std::unique_ptr<CToolData> ChooseTool(CTAVOView& view, int commandId) = 0;
    // tooleditor: the job's tools offered first ("Select an existing tool /
    // new tool"): IDOK with the chosen tool's number, 5011 for a new tool,
    // IDCANCEL; -1 when no such choice is offered (a new tool is chosen).
    virtual int ChooseExistingTool(CTAVOView&, int /*commandId*/, int& /*toolNumber*/) { return -1; }
    virtual void ShowTool(CTAVOView& view, CToolData& tool) = 0;
    // The turning work set-up sheet; 1 on OK.
    virtual int EditWorkSetUp(CTAVOView& view) = 0;
    // The machining location sheet; 1 when it changed something.
    virtual int EditMachiningLocations(CTAVOView& view) = 0;
};
// The dialogs in use (the windows of the program unless a test set others;
// null restores them).
void SetRequestDialogs(RequestDialogs* dialogs);

// The operation page the requests update (the frame's page; null none).
void SetOperationPage(CTAVOOperationPage* page);
CTAVOOperationPage* GetOperationPage();

// A private message of the operation page (WM_USER + 101 ... 125): 1 when
// this module answers it; result receives the handler's result.
int HandlePaneMessage(CTAVOView& view, int message, int wParam, int lParam, int& result);

// The handlers, by the view's names.
int OnPaneDeleteOperation(CTAVOView& view, int id, int kind);
// After a command: the operations a change left to be generated again are
// generated, and the drawing's blank shows the stock at the insert position.
void FollowSequenceChanges(CTAVOView& view);
int OnPaneSetInsertPosition(CTAVOView& view, int id, int kind);
int OnPaneEditWorkSetUp(CTAVOView& view);
int OnPaneEditMachiningLocations(CTAVOView& view);
int OnPaneChangeTool(CTAVOView& view, int id);
int OnPaneShowTool(CTAVOView& view, int id);
int OnPaneEditOperation(CTAVOView& view, int id, int kind);
int OnPanePreview(CTAVOView& view, int id, int kind);
// The description of the operation the view shows to the main frame.
int OnPaneShowOperationInfo(CTAVOView& view);

// The work set-up sheet of the document with the check of single part
// shapes: several part contours without "multiple parts" are deleted only
// when the user says Yes.
int ShowZezaSetUpSheet(CTAVOView& view);

// The extent of the drawing's blank (the reserved blank, else the blank
// contour): false without one.
bool BlankExtentOf(CEntityList& drawing, BlankExtent& extent);

}  // namespace operationrequests
