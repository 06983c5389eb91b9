#pragma once
// The spindle speed an operation's passes run at, as its NC program turns
// them: the operation's first speed from its start, and at each tool change
// record of its toolpath the speed of the pass that record begins (a
// finishing pass at the second speed, a roughing pass at the first); an
// operation that selects its second speed runs at it throughout. The
// machining times, the simulation page and the time study take the speed
// from here, so that they agree with the S words of the program. The
// operation must outlive the object.
class CMachiningData;

class PassSpindleSpeed {
public:
    explicit PassSpindleSpeed(const CMachiningData& operation);

    // The speed in force before any tool change record, then since the last.
    double Current() const;
    // A tool change record of the toolpath with its pass kind (0 roughing,
    // 1 finishing, other kinds as the record gives them): the speed from it on.
    double AtToolChange(int passKind);

private:
    const CMachiningData& operation_;
    double first_ = 0.0;
    double second_ = 0.0;
    double speed_ = 0.0;
    // The second speed has been taken for a pass (or is due at the next
    // record that names no roughing or finishing pass).
    bool alternatePending_ = false;
};
