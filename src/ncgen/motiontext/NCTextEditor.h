#pragma once
// What the NC-program mode's text pane offers the NC text of motions: the
// text replaces the selection at the caret. The text is handed over
// directly; the clipboard is never used, so the user's clipboard stays as it
// was and no foreign text can be pasted instead.
#include <string>

class NCTextEditor {
public:
    virtual ~NCTextEditor() = default;
    virtual void ReplaceSelection(const std::string& text) = 0;
};
