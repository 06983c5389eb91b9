#pragma once
// 'Backup files': the folder, the three groups of files and the list of
// rows with their status; the button copies in the dialog's direction.
#include <QDialog>

#include <memory>

#include "shell/model/BackupFiles.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CBackupFilesDlg : public QDialog {
public:
    // mode: backup::kBackup or backup::kRestore.
    CBackupFilesDlg(int mode, QWidget* parent = nullptr);

    int DoModal();
    // The Backup or Restore button.
    void OnCopy();
    backup::BackupFiles& Model() { return *m_pModel; }
    QTreeWidget* List() const { return m_pList; }
    QLineEdit* FolderField() const { return m_pFolder; }
    // The frames 6814 (folder) and 6815 (files).
    QGroupBox* FolderGroup() const { return m_pFolderGroup; }
    QGroupBox* FilesGroup() const { return m_pFilesGroup; }

private:
    void ShowRows();
    std::unique_ptr<backup::BackupFiles> m_pModel;
    QLineEdit* m_pFolder = nullptr;
    QGroupBox* m_pFolderGroup = nullptr;
    QGroupBox* m_pFilesGroup = nullptr;
    QCheckBox* m_pDatabases = nullptr;
    QCheckBox* m_pDefaults = nullptr;
    QCheckBox* m_pPost = nullptr;
    QTreeWidget* m_pList = nullptr;
};
