#pragma once
// Moves values between a dialog's controls and its members in both
// directions, as a dialog's DoDataExchange states them. When reading a
// control fails the user is told, the control gets the focus and the rest of
// the exchange is skipped.
#include <string>

namespace platform {

class Dialog;

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate);

    bool Saving() const { return save_; }
    bool Failed() const { return failed_; }
    Dialog& GetDialog() { return dialog_; }

    void Text(int id, std::string& value);
    void Text(int id, int& value);
    // Shown with up to 15 significant digits, read locale-free.
    void Text(int id, double& value);
    void Check(int id, int& value);
    // value: index of the checked button in the radio group that starts at
    // firstId (-1 none).
    void Radio(int firstId, int& value);
    void CBIndex(int id, int& index);
    void LBIndex(int id, int& index);
    void CBString(int id, std::string& value);

    // Marks the exchange failed and puts the focus on the control.
    void Fail(int id);

private:
    bool Active() const { return !failed_; }

    Dialog& dialog_;
    bool save_;
    bool failed_ = false;
};

}  // namespace platform
