#pragma once
// The builder's document: it stores nothing itself; its file commands read
// and write the view's machine data. It keeps the file's path, the modified
// flag and the recent file list.
#include <functional>
#include <string>

class CQuillonView;

class CQuillonDoc {
public:
    explicit CQuillonDoc(CQuillonView& view);

    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the path and enters it in the recent files.
    void SetPathName(const std::string& path, bool addToRecent = true);
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // The steps the commands are built of.
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // When the data are modified: asks whether to save them first. False
    // when the user cancels or the save does not happen.
    bool SaveModified();

    // Commands.
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Opens a file as File Open does after its dialog (also the recent files).
    bool OpenFile(const std::string& path);

    // File dialogs (tests answer them without a window): the path chosen, "" on Cancel.
    std::function<std::string()> m_askOpenPath;
    std::function<std::string(const std::string& firstName)> m_askSavePath;
    // Where the Save As dialog opens: the offered name in the folder of the
    // file being edited (as given when the file has no name yet).
    std::string SaveAsStartPath(const std::string& firstName) const;
    // Sets the main window's title.
    std::function<void(const std::string& title)> m_setTitle;
    // Tells the frame the main window exists (the first new document comes before it).
    std::function<bool()> m_mainWindowExists;

private:
    std::string TitleFor(const std::string& name) const;
    std::string AskOpenPath();
    std::string AskSavePath(const std::string& firstName);
    bool SaveTo(const std::string& path);

    CQuillonView& m_view;
    std::string m_strPathName;
    bool m_bModified = false;
};
