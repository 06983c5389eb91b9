#pragma once
// The main view as the host of the interactive commands: the command layer
// reads and writes the view's command state through it, and it keeps the
// entry bar's state and the commands' input points for the view.
#include "commands/CCoordinateEdit.h"
#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"

#include <memory>

class CCornerOptionsDlg;

class CTAVOView;

class ViewCommandHost : public CCommandHost {
public:
    explicit ViewCommandHost(CTAVOView& view);
    CTAVOView& View() { return view_; }

    int& Step() override;
    int CurrentCommand() const override;
    CEntityList* Drawing() override;
    CEntryBar& EntryBar() override { return bar_; }
    void Done() override;
    void Invalidate() override;
    void SetRubberBand(int kind, const rxyzcoord_record& anchor) override;
    SnapSettings Snaps() const override;
    // Marked points of the construction commands.
    void MarkPoint(const rxyzcoord_record& p) override;
    void ClearMarkedPoints() override;

    void ShowSelectObject(const std::vector<CTavEntity*>& candidates) override;
    void SetInputMode(int mode) override;
    unsigned SelectionColour() const override;
    // What the entry edit's Enter needs of the view, for the view's keys and
    // for the entry bar widget.
    CCoordinateEdit::Target MakeTarget();
    // The entry bar reads typed X as the document shows it (diameter or radius).
    void SyncDiameterMode();

    // A character typed while a command runs: the entry edit's filter, and
    // Enter enters the text (an empty field ends the selection or is Done).
    int TypeChar(unsigned ch);
    CCoordinateEdit& Edit() { return edit_; }

    // Edit commands: the view's input mode, its drawing context, the layer
    // dialog, the radius and chamfer option dialogs and the operations that
    // use moved entities.
    ~ViewCommandHost() override;
    int GetInputMode() const override;
    platform::DeviceContext* DrawingDC() override;
    int ChooseLayer(int commandId, int& layerId, int& useProperties) override;
    void ShowOptions(int commandId, bool show) override;
    void EntitiesChanged(const std::vector<unsigned>& ids) override;
    // The options dialog where it leaves the drawing in view.
    void PlaceOptions();

private:
    CTAVOView& view_;
    CEntryBar bar_;
    CCoordinateEdit edit_{bar_};
    std::unique_ptr<CCornerOptionsDlg> options_;
    // The command and step of the last mark.
    int markCommand_ = -1;
    int markStep_ = 0;
};
