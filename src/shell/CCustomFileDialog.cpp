/*
 * Adds a preview panel to Qt's own file dialog and opens the job chosen in it. A change of
 * selection reaches OnSelChange, which has the preview window read the file into the three
 * strings; ShowFields then copies them to the read-only fields and asks for a repaint. The picture
 * is rendered only in that repaint. Selections are ignored until OnFolderChange has run once, at
 * the first show or on entering a folder.
 */
#include "shell/CCustomFileDialog.h"

#include "platform/ui/HelpWindow.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QWidget>

#include <filesystem>

#include "platform/base/Folders.h"
#include "platform/base/StringTable.h"
#include "platform/services/Profile.h"
#include "platform/ui/TypedFileNames.h"
#include "shell/CFilePreviewWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CSetTempDirDlg.h"
#include "shell/model/DocumentPreview.h"

namespace detail_ccustomfiledialog {

constexpr unsigned kTitle = 25581;

QLineEdit* ReadOnlyField()
{
    auto* field = new QLineEdit;
    field->setReadOnly(true);
    return field;
}

// The size of the picture: a thumbnail, as the preview's place in the
// dialog's template.
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 160;

// Shows the preview's picture, which is drawn when first painted after a
// change: a dialog closed before it shows draws nothing.
class PreviewPicture : public QWidget {
public:
    explicit PreviewPicture(CFilePreviewWnd& preview) : preview_(preview)
    {
        setFixedSize(kPictureWidth, kPictureHeight);
        // Qt does not erase the background under this attribute, so paintEvent has to cover the
        // whole rectangle itself; that is why a null picture is painted black.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QImage& picture = preview_.Picture();
        if (picture.isNull())
            painter.fillRect(rect(), Qt::black);
        else
            painter.drawImage(rect(), picture);
    }

private:
    CFilePreviewWnd& preview_;
};

}  // namespace detail_ccustomfiledialog

CCustomFileDialog::CCustomFileDialog(QWidget* parent) : QFileDialog(parent)
{
    using namespace detail_ccustomfiledialog;
    // Must be set before layout() is used below: there is a grid to extend only when Qt builds the
    // dialog from its own widgets.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setWindowTitle(QString::fromStdString(platform::LoadString(kTitle)));
    platform::HelpOnF1(*this, 0x1E101);
    setNameFilters({"TAVOturn Files (*.tvt)", "TAVOturn Files (*.tav)"});
    // At 0 the dialog starts in the program folder. OpenJobWithPreview sets the value to 1, and
    // from then on the start folder is left to QFileDialog.
    if (platform::GetProfileInt("Defaults", "InitialDir", 0) == 0) {
        std::string folder;
        platform::GetAppDirectory(folder);
        setDirectory(QString::fromStdString(CSetTempDirDlg::WithoutTrailingSeparators(folder)));
    }
    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    m_pPreview = std::make_unique<CFilePreviewWnd>();
    // The off-screen window renders at its own size, so it gets the size of the widget that shows
    // the picture.
    m_pPreview->resize(kPictureWidth, kPictureHeight);
    m_pPreview->SetCurrentView(3);  // the XY view
    m_pPicture = new PreviewPicture(*m_pPreview);
    form->addRow(m_pPicture);
    m_pName = ReadOnlyField();
    m_pNumber = ReadOnlyField();
    m_pRemarks = new QPlainTextEdit;
    m_pRemarks->setReadOnly(true);
    form->addRow("Part name", m_pName);
    form->addRow("Part number", m_pNumber);
    form->addRow(" Remarks", m_pRemarks);
    // columnCount() is one past the last column, so the panel gets a new column at the right:
    // beside columns 0 to 2 it becomes column 3, spanning all rows.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { OnSelChange(path.toStdString()); });
    platform::AcceptTypedFileNames(*this);
    connect(this, &QFileDialog::directoryEntered, this, [this] { OnFolderChange(); });
}

// Defined here because the header only declares CFilePreviewWnd, and the unique_ptr needs the
// complete type to delete it.
CCustomFileDialog::~CCustomFileDialog() = default;

void CCustomFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // Once a folder change has been handled, showing the dialog again keeps its preview.
    if (m_bSkip)
        OnFolderChange();
}

void CCustomFileDialog::ShowFields()
{
    m_pName->setText(QString::fromStdString(m_strPartName));
    m_pNumber->setText(QString::fromStdString(m_strPartNumber));
    m_pRemarks->setPlainText(QString::fromStdString(m_strRemarks));
    m_pPicture->update();
    update();
}

void CCustomFileDialog::OnSelChange(const std::string& path)
{
    if (m_bSkip)
        return;
    // A repeated notification for the file already read must not read it again.
    if (path == m_strLastPath)
        return;
    // With an error code the test does not throw: a path that cannot be examined counts as no
    // regular file and, like a folder or a file of another extension, empties the preview.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && docpreview::IsPreviewedExtension(path)) {
        m_pPreview->ReadPreview(path, m_strPartName, m_strPartNumber, m_strRemarks);
        m_strLastPath = path;
    } else {
        m_pPreview->Clear();
        m_strLastPath.clear();
        m_strPartName.clear();
        m_strPartNumber.clear();
        m_strRemarks.clear();
    }
    ShowFields();
}

void CCustomFileDialog::OnFolderChange()
{
    m_bSkip = 0;
    m_pPreview->Clear();
    m_strPartName.clear();
    m_strPartNumber.clear();
    m_strRemarks.clear();
    ShowFields();
}

bool OpenJobWithPreview(CTAVODoc& document, QWidget* parent)
{
    CCustomFileDialog dialog(parent);
    // File/Open of a job looks for jobs: on the version 7.1 type first the
    // folder would look empty of the jobs the user saved there.
    dialog.selectNameFilter(QStringLiteral("TAVOturn Files (*.tav)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    document.OpenDocumentFile(dialog.selectedFiles().front().toStdString());
    platform::WriteProfileInt("Defaults", "InitialDir", 1);
    return true;
}
