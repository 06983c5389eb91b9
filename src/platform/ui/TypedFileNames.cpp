#include "platform/ui/TypedFileNames.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace platform {
namespace detail_typedfilenames {

// The file the field's text names, or an empty string when it names none
// (a list of quoted names is the dialog's own business).
QString NamedFile(const QFileDialog& dialog, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('"')))
        return QString();
    QString path = text;
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    const QFileInfo info(QDir::isAbsolutePath(path) ? path : dialog.directory().absoluteFilePath(path));
    return info.isFile() ? info.absoluteFilePath() : QString();
}

void Update(QFileDialog& dialog, QLineEdit& name)
{
    const QFileDialog::FileMode mode = dialog.fileMode();
    if (mode != QFileDialog::ExistingFile && mode != QFileDialog::ExistingFiles)
        return;
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons == nullptr)
        return;
    QPushButton* accept = buttons->button(dialog.acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                          : QDialogButtonBox::Save);
    if (accept != nullptr && !accept->isEnabled() && !NamedFile(dialog, name.text()).isEmpty())
        accept->setEnabled(true);
}

// Connects the field once the dialog shows: its widgets are made by then,
// and a native dialog, which has none, is left alone.
class TypedNameWatch : public QObject {
public:
    explicit TypedNameWatch(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::Show && !connected_)
            Connect();
        return QObject::eventFilter(watched, event);
    }

private:
    void Connect()
    {
        auto* name = dialog_.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr)
            return;
        connected_ = true;
        // After the dialog's own update of the button, which sees only the
        // files its list shows; a second look once the events of the change
        // (a folder read, the list's selection) have run.
        QFileDialog& dialog = dialog_;
        const auto update = [&dialog, name] {
            Update(dialog, *name);
            QTimer::singleShot(0, name, [&dialog, name] { Update(dialog, *name); });
        };
        connect(name, &QLineEdit::textChanged, this, update);
        connect(&dialog_, &QFileDialog::filterSelected, this, update);
        connect(&dialog_, &QFileDialog::directoryEntered, this, update);
        connect(&dialog_, &QFileDialog::currentChanged, this, update);
        update();
    }

    QFileDialog& dialog_;
    bool connected_ = false;
};

}  // namespace detail_typedfilenames

void AcceptTypedFileNames(QFileDialog& dialog) { new detail_typedfilenames::TypedNameWatch(dialog); }

}  // namespace platform
