#pragma once
// The state of the coordinate entry bar (template 3004 "Input"): the prompt,
// the entry switches that the interactive commands set, the pressed
// entry-mode button and the reference point. Every prompt of a command
// comes here, whatever interface the command holds (the command host's bar,
// the command context, the operation views), and the frame has no prompt
// of its own. The widget shows this state; the edit field's Enter goes
// through CCoordinateEdit, which reads it.
#include <functional>
#include <string>

#include "core/PointRecord.h"

class CEntryBar {
public:
    enum Mode { kAbsolute = 5459, kRelative = 5460, kPolar = 5461 };

    // ---- the prompt and the entry switches ----------------------------------
    int SetPrompt(unsigned promptId);
    int SetPromptText(const std::string& text);
    void SetEntryText(const std::string& text) { entryText_ = text; }
    void EnablePointEntry(int flag);
    void EnableAbsoluteEntry(int flag);
    void EnableRelativeEntry(int flag) { relativeEnabled_ = flag != 0; }
    void EnablePolarEntry(int flag) { polarEnabled_ = flag != 0; }
    void EnableValueEntry(int flag);
    void EnableSideEntry(int flag);
    void ShowValueEntry() { EnableValueEntry(1); }
    // One coordinate of a point is asked for ('X' or 'Z'; the command knows
    // the other): a single typed value, labelled with its axis, taken as it
    // stands (absolute) or added to the reference point (relative).
    void AskCoordinate(char axis);
    // How typed X (the drawing's y) is read: 2 as a diameter, 1 as a radius,
    // 0 where the document has no lathe axis (the label then names neither).
    // The document's diameter mode decides, as it does for every X shown.
    void SetDiameterFactor(int factor);
    int DiameterFactor() const { return diameterFactor_; }
    // Also makes relative and polar entry available.
    void SetReferencePoint(double x, double y, double z);
    // (point entry, absolute, polar, prompt, reference point).
    void SetPointEntryState(int pointEntry, int absolute, int polar, unsigned promptId, double x,
                            double y, double z);
    // Absolute point entry, no value mode: every start and every end of a command.
    void ResetEntryBar();

    // ---- the mode buttons ----------------------------------------------------------
    // Pressing a mode button: 0 when the button is not enabled.
    int PressMode(int mode);

    int Mode() const { return mode_; }
    bool ValueMode() const { return valueMode_; }
    bool PointEntry() const { return pointEntry_; }
    bool SideEntry() const { return sideEntry_; }
    bool RelativeEnabled() const { return relativeEnabled_; }
    bool PolarEnabled() const { return polarEnabled_; }
    unsigned PromptId() const { return promptId_; }
    const std::string& PromptText() const { return promptText_; }
    const std::string& EntryText() const { return entryText_; }
    // The label string id of the field for the current mode (value mode: 0).
    unsigned FieldLabelId() const;
    // The axis of AskCoordinate while it is asked for, else 0.
    char CoordinateAxis() const { return axis_; }
    // What the field's label shows: the mode's label for pairs, the axis for
    // one coordinate, nothing for other single values.
    std::string FieldLabelText() const;
    const rxyzcoord_record& ReferencePoint() const { return reference_; }
    // Bumped on every change, so a widget knows when to show the state again.
    unsigned Revision() const { return revision_; }
    // The widget that shows the bar: told of every change (the edit's text
    // included, through Notify).
    // gone is called when the bar itself goes, so that the widget lets go of it.
    void SetListener(std::function<void()> listener, std::function<void()> gone = {})
    {
        listener_ = std::move(listener);
        gone_ = std::move(gone);
    }
    CEntryBar() = default;
    CEntryBar(const CEntryBar&) = delete;
    CEntryBar& operator=(const CEntryBar&) = delete;
    ~CEntryBar()
    {
        if (gone_)
            gone_();
    }
    void Notify() { Changed(); }

private:
    void Changed()
    {
        ++revision_;
        if (listener_)
            listener_();
    }

    unsigned promptId_ = 0;
    std::string promptText_;
    std::string entryText_;
    int mode_ = kAbsolute;
    bool valueMode_ = false;
    char axis_ = 0;
    bool pointEntry_ = true;
    bool sideEntry_ = false;
    bool relativeEnabled_ = false;
    bool polarEnabled_ = false;
    int diameterFactor_ = 0;
    rxyzcoord_record reference_{};
    unsigned revision_ = 0;
    std::function<void()> listener_;
    std::function<void()> gone_;
};
