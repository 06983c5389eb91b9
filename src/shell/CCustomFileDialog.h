#pragma once
// The open dialog for job files: beside the file list a picture of the
// selected file's drawing and its part name, part number and remarks, read
// from the file without opening it.
#include <QFileDialog>

#include <memory>
#include <string>

class CFilePreviewWnd;
class QLineEdit;
class QPlainTextEdit;

class CCustomFileDialog : public QFileDialog {
public:
    enum : int { IDD = 3171, IDC_PREVIEW = 5066, IDC_PART_NAME = 5895, IDC_PART_NUMBER = 6515, IDC_REMARKS = 5972 };

    // The filter "TAVOturn Files (*.tvt)" with its two entries; the dialog
    // opens in the program folder unless the profile's "Defaults"/"InitialDir"
    // is set.
    explicit CCustomFileDialog(QWidget* parent = nullptr);
    ~CCustomFileDialog() override;

    // The file list's selection and folder notifications.
    void OnSelChange(const std::string& path);
    void OnFolderChange();

    CFilePreviewWnd* Preview() const { return m_pPreview.get(); }
    std::string m_strPartName;
    std::string m_strPartNumber;
    std::string m_strRemarks;
    std::string m_strLastPath;
    // Selection notifications are passed over until the first folder change.
    int m_bSkip = 1;

protected:
    // The folder the dialog opens in is its first folder: files chosen
    // there are previewed too.
    void showEvent(QShowEvent* event) override;

private:
    void ShowFields();

    // Draws off screen; the dialog shows its picture.
    std::unique_ptr<CFilePreviewWnd> m_pPreview;
    QWidget* m_pPicture = nullptr;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pNumber = nullptr;
    QPlainTextEdit* m_pRemarks = nullptr;
};

// Asks for a job file with the preview dialog and opens it as the document;
// the profile's "Defaults"/"InitialDir" is then 1. False when cancelled.
class CTAVODoc;
bool OpenJobWithPreview(CTAVODoc& document, QWidget* parent);
