#pragma once
// The find dialogs of the NC program text: 'Find' (also Go to line number)
// and the modeless 'Find/Replace', which drives the text's own search.
#include "platform/ui/Dialog.h"

#include <string>

// What Find/Replace needs of the text control.
class NCSearchText {
public:
    virtual ~NCSearchText() = default;
    virtual void SetSearch(const std::string& text, int matchCase, int wholeWord) = 0;
    // Selects the next occurrence after the selection; false (and reported)
    // at the end of the text.
    virtual bool FindNext() = 0;
    virtual void ReplaceSelection(const std::string& text) = 0;
};

class CNCFindDlg : public platform::Dialog {
public:
    enum : int { IDD = 3317, IDC_LABEL = 7189, IDC_TEXT = 7238, IDC_WHOLE_WORD = 7236, IDC_MATCH_CASE = 7237 };
    explicit CNCFindDlg(QWidget* parent = nullptr);

    std::string m_strFind;
    int m_bMatchCase = 0;
    int m_bWholeWord = 0;
    int m_bGoToLine = 0;
    int m_nLine = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;
};

class CNCFindReplaceDlg : public platform::Dialog {
    // Its own meta-object, so qobject_cast and findChildren tell it from
    // the other widgets of its base class.
    Q_OBJECT

public:
    enum : int {
        IDD = 3318, IDC_FIND = 7218, IDC_REPLACE = 7221, IDC_FIND_NEXT = 7188, IDC_REPLACE_ONE = 5008,
        IDC_REPLACE_ALL = 5014, IDC_WHOLE_WORD = 7230, IDC_MATCH_CASE = 7237
    };
    explicit CNCFindReplaceDlg(QWidget* parent = nullptr);
    void SetEditor(NCSearchText* editor) { m_pEditor = editor; }

    void OnFindNext();
    void OnReplace();
    // Replaces every occurrence; the number replaced. An empty search text
    // is refused: it would be found again at every place.
    int OnReplaceAll();

    std::string m_strFind;
    std::string m_strReplace;

private:
    bool SetSearch();
    NCSearchText* m_pEditor = nullptr;
};
