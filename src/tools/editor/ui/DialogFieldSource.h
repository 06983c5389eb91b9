#pragma once
// The editor's checks on a dialog's edit controls, read and reported with
// the platform's bounded field reader.
#include "tools/editor/FieldSource.h"

namespace platform {
class Dialog;
}

namespace tooleditor {

class DialogFieldSource : public FieldSource {
public:
    explicit DialogFieldSource(platform::Dialog& dialog) : dialog_(dialog) {}
    bool ReadDouble(int field, double& value, double lo, double hi, const std::string& message) override;
    bool IsEmpty(int field) const override;
    std::string GetText(int field) const override;
    void ShowFieldError(int field, const std::string& message) override;
    void ShowMessage(const std::string& message) override;

private:
    platform::Dialog& dialog_;
};

}  // namespace tooleditor
