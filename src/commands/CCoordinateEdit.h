#pragma once
// The edit field of the coordinate entry bar: filters typed characters,
// evaluates the text on Enter, checks it and turns it into a drawing point
// for the entry bar's mode, and hands the point to the view as typed input.
#include <functional>
#include <string>

#include "core/PointRecord.h"

class CEntryBar;

class CCoordinateEdit {
public:
    // What Enter needs of the view: the dispatch of a typed point, the
    // running command and its step (the value range check), the drawing z.
    struct Target {
        std::function<void(const rxyzcoord_record&)> dispatch;
        int command = -1;
        int step = 0;
        double z = 0.0;
        int keepText = 0;
        // The entry bar's actions on an empty field: end the running
        // selection (1 when the command had a completion to call), Done.
        std::function<int()> endSelection;
        std::function<void()> done;
    };

    explicit CCoordinateEdit(CEntryBar& bar) : bar_(bar) {}

    // The character filter; Enter (13) evaluates. 1 when the character was taken.
    int OnChar(unsigned ch, const Target& target);
    // Whether the character belongs to what is typed in the present mode (a
    // coordinate pair or a single value), Enter and Backspace included: the
    // entry bar's field takes only these; every other key is the view's.
    bool Accepts(unsigned ch) const;
    int OnValueChar(unsigned ch, const Target& target);
    // Enter with the given text (the widget's content): 1 when a point was dispatched.
    int Enter(const Target& target);
    // The Enter key and the bar's Done button: an empty field ends the
    // running selection when the command waits with a completion, otherwise
    // it is Done; a field with text is entered. 1 when something was done.
    int OnEnterKey(const Target& target);
    int OnDoneButton(const Target& target);

    static int EvaluateEntry(const std::string& text, double& value);
    rxyzcoord_record ToPoint(double first, double second, double z) const;

    void SetText(const std::string& text) { text_ = text; }
    const std::string& GetText() const { return text_; }

private:
    int EnterPair(const Target& target);
    int EnterValue(const Target& target);
    static bool ValueInRange(double value, int command, int step);

    CEntryBar& bar_;
    std::string text_;
    int digitTyped_ = 0;
    int signFlag_ = 0;
};
