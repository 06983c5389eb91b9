#pragma once
// The main dialog of the upgrade program: the old database file, the output
// folder, Convert and the progress of the conversion (0 to 42).
#include "platform/ui/Dialog.h"

#include <functional>
#include <string>

namespace rembar {

class CRembarDlg : public platform::Dialog {
public:
    // The pickers return "" when the user cancels; tests replace them.
    using Picker = std::function<std::string()>;

    explicit CRembarDlg(QWidget* parent = nullptr);

    void SetDatabasePicker(Picker picker) { pickDatabase_ = std::move(picker); }
    void SetFolderPicker(Picker picker) { pickFolder_ = std::move(picker); }

    const std::string& DatabaseLocation() const { return databaseLocation_; }
    const std::string& SaveAsPath() const { return saveAsPath_; }

    void OnBrowseDatabase();
    void OnBrowseOutputFolder();
    void OnConvert();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void ConvertDatabase();

    std::string databaseLocation_;
    std::string saveAsPath_;
    Picker pickDatabase_;
    Picker pickFolder_;
};

}  // namespace rembar
