/*
 * Builds a dialog over a backup::BackupFiles model that holds the folder, the three group switches
 * and the rows; the widgets only mirror it. The constructor makes and initialises the model first,
 * because the widgets take their starting values from it. Toggling a group's box stores the
 * switch, lists that group again and redraws the rows. The folder text reaches the model only when
 * the copy button is pressed, and the list is redrawn after a run that was not refused.
 */
#include "shell/CBackupFilesDlg.h"

#include "platform/ui/HelpWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/BrowseFolder.h"
#include "platform/ui/FocusHighlight.h"
#include "shell/ViewDrawingTools.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/database/ToolDatabase.h"

namespace detail_CBackupFilesDlg {

// Strips trailing separators of both kinds, so "/opt/app//" becomes "/opt/app"; the size test
// keeps a lone "/" from turning into an empty path.
std::string ProgramFolder()
{
    std::string folder;
    platform::GetAppDirectory(folder);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

// Fills the file name and the folder into a text from the string table. Only a Yes counts as
// consent; whatever else the box returns leaves the file alone.
bool AskOverwrite(const std::string& name, const std::string& folder)
{
    std::string text = platform::LoadString(50233);
    const auto put = [&text](const char* mark, const std::string& value) {
        const std::size_t at = text.find(mark);
        // A text without the mark stays as it is; replacing at npos would throw. The 2 below is
        // the length of "%1" and "%2".
        if (at != std::string::npos)
            text.replace(at, 2, value);
    };
    put("%1", name);
    put("%2", folder);
    return platform::DoMessageBox(text, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

}  // namespace detail_CBackupFilesDlg

CBackupFilesDlg::CBackupFilesDlg(int mode, QWidget* parent) : QDialog(parent)
{
    using namespace detail_CBackupFilesDlg;
    backup::DatabaseFiles dbs{CDatabaseCreator::MachinesDatabasePath(), CToolDatabase::GetDatabasePath(),
                              CDatabaseCreator::MachineStandardsDatabasePath()};
    // The model gets the question as a callback, so it needs no message box code of its own.
    m_pModel = std::make_unique<backup::BackupFiles>(mode, ProgramFolder(), dbs, &AskOverwrite);
    m_pModel->Initialise();
    // A mode other than kBackup gets the restore texts throughout the constructor.
    const bool backupMode = mode == backup::kBackup;
    setWindowTitle(QString::fromStdString(backupMode ? std::string("Backup files") : platform::LoadString(50272)));
    platform::HelpOnF1(*this, 0x20CE6);
    auto* layout = new QVBoxLayout(this);
    // The folder and the list each in a frame that says which way the
    // files go: to the destination of a backup, from the source of a restore.
    m_pFolderGroup = new QGroupBox(
        QString::fromStdString(backupMode ? std::string("Destination folder") : platform::LoadString(50273)), this);
    m_pFolderGroup->setObjectName(QStringLiteral("group6814"));
    auto* folderRow = new QHBoxLayout(m_pFolderGroup);
    m_pFolder = new QLineEdit(QString::fromStdString(m_pModel->folder), m_pFolderGroup);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), m_pFolderGroup);
    m_pFolder->setObjectName(QStringLiteral("folder7121"));
    platform::HighlightWhileFocused(*m_pFolder);
    folderRow->addWidget(m_pFolder, 1);
    folderRow->addWidget(browse);
    layout->addWidget(m_pFolderGroup);
    m_pDatabases = new QCheckBox(QStringLiteral("Database files (*.mdb)"), this);
    m_pDefaults = new QCheckBox(QStringLiteral("Default files (*.dft)"), this);
    m_pPost = new QCheckBox(QStringLiteral("Post processor files (*.gp)"), this);
    // The boxes are set before their toggled signals are connected, so the starting values don't
    // set off a listing per box; ShowRows at the end of the constructor draws the rows once.
    m_pDatabases->setChecked(m_pModel->databases);
    m_pDefaults->setChecked(m_pModel->defaults);
    m_pPost->setChecked(m_pModel->postProcessors);
    for (QCheckBox* box : {m_pDatabases, m_pDefaults, m_pPost})
        layout->addWidget(box);
    // One text serves twice, as the title of the frame and as the heading of the first column.
    const QString files = QString::fromStdString(platform::LoadString(backupMode ? 50270 : 50274));
    m_pFilesGroup = new QGroupBox(files, this);
    m_pFilesGroup->setObjectName(QStringLiteral("group6815"));
    auto* filesBox = new QVBoxLayout(m_pFilesGroup);
    m_pList = new QTreeWidget(m_pFilesGroup);
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({files, QString::fromStdString(platform::LoadString(25486))});
    // The two widths come back in the minimum width below: 400 for the columns, the frame on both
    // sides and 4 more, so 406 with a frame 1 pixel wide.
    m_pList->setColumnWidth(0, 250);
    m_pList->setColumnWidth(1, 150);
    // Both columns in view: the file and its status.
    m_pList->setMinimumWidth(250 + 150 + 2 * m_pList->frameWidth() + 4);
    filesBox->addWidget(m_pList);
    layout->addWidget(m_pFilesGroup, 1);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(backupMode ? QStringLiteral("Backup") : QString::fromStdString(platform::LoadString(50271)), this);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(done);
    layout->addLayout(buttons);
    connect(browse, &QPushButton::clicked, this, [this] {
        const std::string chosen = platform::CBrowseFolder().Browse(this, platform::LoadString(50228));
        // An empty result keeps the folder already in the field. A chosen one changes only the
        // field; OnCopy hands it to the model.
        if (!chosen.empty())
            m_pFolder->setText(QString::fromStdString(chosen));
    });
    connect(m_pDatabases, &QCheckBox::toggled, this, [this](bool on) {
        // The switch is stored before the listing, which takes no argument and so can learn the
        // new state only from the model.
        m_pModel->databases = on;
        m_pModel->ListDatabases();
        ShowRows();
    });
    connect(m_pDefaults, &QCheckBox::toggled, this, [this](bool on) {
        m_pModel->defaults = on;
        m_pModel->ListDefaults();
        ShowRows();
    });
    connect(m_pPost, &QCheckBox::toggled, this, [this](bool on) {
        m_pModel->postProcessors = on;
        m_pModel->ListPostProcessors();
        ShowRows();
    });
    connect(copy, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    ShowRows();
}

void CBackupFilesDlg::ShowRows()
{
    m_pList->clear();
    // Each item is created with the tree as its parent, which owns it, so the clear above also
    // deletes the items of the previous call.
    for (const backup::Row& row : m_pModel->rows)
        new QTreeWidgetItem(m_pList, {QString::fromStdString(row.path), QString::fromStdString(row.status)});
}

void CBackupFilesDlg::OnCopy()
{
    // The field may have been typed in or filled by Browse, so it is read here, just before the
    // run.
    m_pModel->folder = m_pFolder->text().toStdString();
    // Zero means the run went through; another value is the id of the message that tells why it
    // did not. Id 40843 gets the stop icon, the others the information icon, and the list then
    // stays as it was drawn.
    const unsigned refused = m_pModel->Run();
    if (refused != 0) {
        const unsigned icon = refused == 40843 ? platform::MB_ICONSTOP : platform::MB_ICONINFORMATION;
        platform::ShowMessageId(refused, platform::MB_OK | icon);
        return;
    }
    ShowRows();
}

int CBackupFilesDlg::DoModal() { return drawtools::RunModalQDialog(*this); }
