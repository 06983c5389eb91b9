/*
 * Follows the spindle speed from pass to pass; tool changes must be reported once each and in
 * toolpath order.
 */
#include "machining/framework/operations/PassSpindleSpeed.h"

#include "machining/framework/operations/CMachiningData.h"

PassSpindleSpeed::PassSpindleSpeed(const CMachiningData& operation) : operation_(operation)
{
    operation.GetSpindleSpeeds(first_, second_);
    speed_ = first_;
    alternatePending_ = second_ != 0.0;
}

double PassSpindleSpeed::Current() const
{
    return operation_.GetSpeedSelector() == 1 ? operation_.m_dSpindleSpeed2 : speed_;
}

double PassSpindleSpeed::AtToolChange(int passKind)
{
    if (second_ != 0.0 && (passKind == 0 || passKind == 1)) {
        // A pass that says what it is cuts at its own speed.
        speed_ = passKind == 1 ? second_ : first_;
        alternatePending_ = passKind == 1;
    } else if (alternatePending_) {
        // With speeds 1000 and 1500, successive records that name no pass give 1000, 1500, 1500:
        // this branch leaves the speed as it is.
        alternatePending_ = false;
    } else if (second_ != 0.0) {
        speed_ = second_;
        alternatePending_ = true;
    }
    return Current();
}
