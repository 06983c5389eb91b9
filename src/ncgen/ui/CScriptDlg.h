#pragma once
// 'Select script': the scripts of the program folder; and the window that
// stays while a script runs, whose Stop ends it.
#include <string>

#include "ncgen/script/ScriptRunner.h"
#include "platform/ui/Dialog.h"

class CScriptDlg : public platform::Dialog {
public:
    explicit CScriptDlg(const std::string& folder, QWidget* parent = nullptr);
    std::string m_strFileName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string folder_;
};

class CScriptRunDlg : public platform::Dialog {
public:
    CScriptRunDlg(const std::string& path, ncgen::ScriptHost& host, QWidget* parent = nullptr);
    ~CScriptRunDlg() override;
    // The script's error text once it ended ("" when none).
    const std::string& GetError() const { return error_; }
    bool IsRunning() const { return runner_.IsRunning() || !ended_; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    std::string path_;
    ncgen::ScriptHost& host_;
    ncgen::ScriptRunner runner_;
    std::string error_;
    bool ended_ = true;
};
