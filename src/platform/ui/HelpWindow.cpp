/*
 * Cuts the guide's HTML files into sections with regular expressions when the window is built, and
 * fills both the contents tree and the search from that one list. Requests by context, page, tree
 * item or search result end in Open, which shows the page or a notice that it is missing. The
 * service creates the window on first use and, before each showing, ties it to the active modal
 * window if there is one. An application-wide event filter turns F1 in a chosen window into a help
 * request.
 */
#include "platform/ui/HelpWindow.h"

#include "platform/base/ErrorLog.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QSplitter>
#include <QStringList>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>
#include <filesystem>

namespace platform {
namespace detail_helpwindow {

// Tree and result items carry their file and anchor under these roles, so a click needs no lookup
// in sections_.
constexpr int kFileRole = Qt::UserRole;
constexpr int kAnchorRole = Qt::UserRole + 1;

QString ReadUtf8(const QString& path)
{
    // A file that cannot be opened reads as empty text. Its page then still gets one section,
    // titled with the file name.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString PlainText(const QString& html)
{
    // Parsing as HTML drops the tags and decodes entities; simplified() turns line breaks and runs
    // of blanks into single blanks, so text wrapped in the source still matches.
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

QString AttributeOf(const QString& tag, const QString& name)
{
    // The name goes into the pattern unescaped, so pass plain attribute names only. A missing
    // attribute and an empty one both come back as an empty string.
    const QRegularExpression attribute(name + QStringLiteral("\\s*=\\s*[\"']([^\"']*)[\"']"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = attribute.match(tag);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The guide's files: the contents page first, then the files it links to in
// its order, then any others by name.
QStringList GuideFiles(const QString& folder)
{
    // Only files found here can enter the result, so a link to a page that does not exist is
    // dropped. With files a, b, c and index, and links to b.html#x, a.html and b.html, the order
    // is index, b, a, c. Without an index page it is simply the order by name.
    QStringList all = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QStringList ordered;
    const QString index = QString::fromLatin1(HelpTopicTable::kIndexFile);
    if (all.contains(index))
        ordered << index;
    // The match stops before a '#', so a link to a topic counts as a link to its file.
    const QRegularExpression link(QStringLiteral("href\\s*=\\s*[\"']([^\"'#]+\\.html)"),
                                  QRegularExpression::CaseInsensitiveOption);
    auto links = link.globalMatch(ReadUtf8(folder + QLatin1Char('/') + index));
    while (links.hasNext()) {
        const QString name = links.next().captured(1);
        if (all.contains(name) && !ordered.contains(name))
            ordered << name;
    }
    for (const QString& name : all) {
        if (!ordered.contains(name))
            ordered << name;
    }
    return ordered;
}

// The topics of one file: its top (under its h1) and one per h2.
std::vector<HelpWindow::Section> SectionsOf(const QString& file, const QString& html)
{
    std::vector<HelpWindow::Section> sections;
    // Headings may run over several lines, hence the dot matching line breaks; the lazy group ends
    // at the first closing tag.
    const QRegularExpression h1(QStringLiteral("<h1[^>]*>(.*?)</h1>"),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression h2(QStringLiteral("<h2([^>]*)>(.*?)</h2>"),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression name(QStringLiteral("<a\\s[^>]*name\\s*=\\s*[\"']([^\"']*)[\"']"),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch title = h1.match(html);
    HelpWindow::Section top{file, QString(), title.hasMatch() ? PlainText(title.captured(1)) : file,
                            QString()};
    std::vector<QRegularExpressionMatch> heads;
    for (auto it = h2.globalMatch(html); it.hasNext();)
        heads.push_back(it.next());
    // Sections meet without overlapping. With h2 headings at 100 and 250 in a text of 400
    // characters, the top covers 0 to 100 and the topics 100 to 250 and 250 to 400.
    const qsizetype topEnd = heads.empty() ? html.size() : heads.front().capturedStart();
    top.text = PlainText(html.left(topEnd)).toLower();
    // The top always goes in first, even without an h1; FillContents relies on it to have a parent
    // for the topics that follow.
    sections.push_back(top);
    qsizetype previousEnd = 0;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const QRegularExpressionMatch& head = heads[i];
        QString anchor = AttributeOf(head.captured(1), QStringLiteral("id"));
        if (anchor.isEmpty()) {
            // The named anchor just before the heading marks it.
            const QString between = html.mid(previousEnd, head.capturedStart() - previousEnd);
            // The loop runs to the last match, so of several named anchors since the previous
            // heading the nearest one wins.
            for (auto names = name.globalMatch(between); names.hasNext();)
                anchor = names.next().captured(1);
        }
        const qsizetype end = i + 1 < heads.size() ? heads[i + 1].capturedStart() : html.size();
        const QString heading = PlainText(head.captured(2));
        sections.push_back(HelpWindow::Section{
            file, anchor, heading, PlainText(html.mid(head.capturedStart(), end - head.capturedStart())).toLower()});
        previousEnd = head.capturedEnd();
    }
    return sections;
}

}  // namespace detail_helpwindow

// The order of the calls matters: BuildUi creates the tree that FillContents fills, and ReadGuide
// collects the sections it fills it from. A table that fails to load is logged and the window is
// built all the same.
HelpWindow::HelpWindow(const std::string& guideFolder, const std::string& caption, const std::string& homePage,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(guideFolder), home_(homePage)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // An open help window does not keep the program running after its main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    std::vector<std::string> problems;
    const std::string tablePath = (std::filesystem::path(folder_) / "topics.tsv").string();
    if (!table_.Load(tablePath, &problems))
        WriteErrorLog(__FILE__, __LINE__, "The help topics table " + tablePath + " cannot be read.");
    for (const std::string& problem : problems)
        WriteErrorLog(__FILE__, __LINE__, tablePath + ", " + problem);
    BuildUi(caption);
    ReadGuide();
    FillContents();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::BuildUi(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    // Made before the toolbar, whose actions connect to it. It has no parent yet; the splitter
    // takes ownership further down.
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links that are neither file nor resource addresses go to the desktop's own handler instead
    // of this browser.
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({QString::fromStdString(folder_)});

    auto* tools = new QToolBar;
    QAction* back = tools->addAction(QStringLiteral("Back"), browser_, &QTextBrowser::backward);
    QAction* forward = tools->addAction(QStringLiteral("Forward"), browser_, &QTextBrowser::forward);
    tools->addAction(QStringLiteral("Home"), this, [this] { ShowPage(home_); });
    back->setObjectName(QStringLiteral("HelpBack"));
    forward->setObjectName(QStringLiteral("HelpForward"));
    // Both start disabled because the history is empty; the browser's signals switch them from
    // then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    layout->addWidget(tools);

    contents_ = new QTreeWidget;
    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setHeaderHidden(true);
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        using namespace detail_helpwindow;
        Open(UrlOf(item->data(0, kFileRole).toString(), item->data(0, kAnchorRole).toString()));
    });

    auto* searchPane = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPane);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("HelpSearch"));
    searchField_->setPlaceholderText(QStringLiteral("Words to find"));
    results_ = new QListWidget;
    results_->setObjectName(QStringLiteral("HelpResults"));
    searchLayout->addWidget(searchField_);
    searchLayout->addWidget(results_);
    // The search runs on every change of the text, so clearing the field also clears the results.
    connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) { Search(text); });
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        using namespace detail_helpwindow;
        Open(UrlOf(item->data(kFileRole).toString(), item->data(kAnchorRole).toString()));
    });

    auto* panes = new QTabWidget;
    panes->addTab(contents_, QStringLiteral("Contents"));
    panes->addTab(searchPane, QStringLiteral("Search"));

    auto* split = new QSplitter;
    split->addWidget(panes);
    split->addWidget(browser_);
    // Extra width goes to the browser at index 1. The start sizes 260 and 640 add up to the
    // window's width of 900.
    split->setStretchFactor(1, 3);
    split->setSizes({260, 640});
    layout->addWidget(split, 1);
}

void HelpWindow::ReadGuide()
{
    using namespace detail_helpwindow;
    const QString folder = QString::fromStdString(folder_);
    for (const QString& file : GuideFiles(folder)) {
        std::vector<Section> found = SectionsOf(file, ReadUtf8(folder + QLatin1Char('/') + file));
        sections_.insert(sections_.end(), found.begin(), found.end());
    }
}

void HelpWindow::FillContents()
{
    using namespace detail_helpwindow;
    // The page whose topics are being added. This works because sections_ holds each file's top
    // directly before its topics.
    QTreeWidgetItem* fileItem = nullptr;
    for (const Section& section : sections_) {
        auto* item = new QTreeWidgetItem(QStringList{section.title});
        item->setData(0, kFileRole, section.file);
        item->setData(0, kAnchorRole, section.anchor);
        if (section.anchor.isEmpty()) {
            contents_->addTopLevelItem(item);
            fileItem = item;
        } else if (fileItem != nullptr) {
            fileItem->addChild(item);
        } else {
            // Nothing owns the item at this point, so it has to be deleted here.
            delete item;
        }
    }
    if (contents_->topLevelItemCount() > 0)
        contents_->topLevelItem(0)->setExpanded(true);
}

int HelpWindow::Search(const QString& words)
{
    using namespace detail_helpwindow;
    results_->clear();
    // The words are lowered to match the section text, which is stored in lower case. Blank input
    // gives no words, and the list stays empty instead of showing every topic.
    const QStringList wanted = words.toLower().split(QRegularExpression(QStringLiteral("\\s+")),
                                                     Qt::SkipEmptyParts);
    if (wanted.isEmpty())
        return 0;
    for (const Section& section : sections_) {
        // Words match anywhere in the text and in any order: "feed" also finds "feedrate". The
        // title is added because a page without an h1 is titled with its file name, which its text
        // need not contain.
        const QString haystack = section.title.toLower() + QLatin1Char(' ') + section.text;
        bool all = true;
        for (const QString& word : wanted)
            all = all && haystack.contains(word);
        if (!all)
            continue;
        // Passing the list to the constructor adds the item and makes the list its owner.
        auto* item = new QListWidgetItem(section.title, results_);
        item->setData(kFileRole, section.file);
        item->setData(kAnchorRole, section.anchor);
    }
    return results_->count();
}

QUrl HelpWindow::UrlOf(const QString& file, const QString& anchor) const
{
    QUrl url = QUrl::fromLocalFile(QString::fromStdString((std::filesystem::path(folder_) / file.toStdString()).string()));
    // The fragment is set only for a real anchor, so a page's top has a plain file address.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

void HelpWindow::Open(const QUrl& url)
{
    // toLocalFile leaves the fragment out, so the test is for the file alone; an anchor that the
    // page lacks is not reported.
    if (!QFileInfo::exists(url.toLocalFile())) {
        ShowMissing(url.toLocalFile());
        return;
    }
    browser_->setSource(url);
    // Asked again for the page shown, the browser does not move: go to the place.
    if (!url.fragment().isEmpty())
        browser_->scrollToAnchor(url.fragment());
}

void HelpWindow::ShowMissing(const QString& what)
{
    // The path is escaped because it is inserted into HTML, where characters such as '&' or '<'
    // would otherwise be read as markup.
    browser_->setHtml(QStringLiteral("<h1>Help</h1><p>The user guide page %1 is not there. "
                                     "The guide belongs in the folder \"help\" of the program folder.</p>")
                          .arg(what.toHtmlEscaped()));
}

void HelpWindow::ShowPage(const std::string& file, const std::string& anchor)
{
    Open(UrlOf(QString::fromStdString(file), QString::fromStdString(anchor)));
}

void HelpWindow::ShowFile(const std::string& path)
{
    // The path is used as given and not joined to the guide folder, so pages from elsewhere can be
    // shown.
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    Open(url);
}

void HelpWindow::ShowContext(unsigned context)
{
    HelpTarget target = table_.Resolve(context);
    // A program with a page of its own opens it where the guide's contents would open.
    if (!target.known || (context == 0 && home_ != HelpTopicTable::kIndexFile))
        target = HelpTarget{home_, std::string(), target.known};
    if (!target.known) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%X", context);
        WriteErrorLog(__FILE__, __LINE__,
                      "No help topic for the context " + std::to_string(context) + " (" + hex + ")");
    }
    ShowPage(target.file, target.anchor);
}

// ------------------------------------------------------------------------ the service

QtHelpService::QtHelpService(std::string guideFolder, std::string caption, std::string homePage)
    : folder_(std::move(guideFolder)), caption_(std::move(caption)), home_(std::move(homePage))
{
}

QtHelpService::~QtHelpService() = default;

HelpWindow& QtHelpService::Bring()
{
    // The window gets no parent, so this pointer is its only owner and it is destroyed with the
    // service.
    if (!window_)
        window_ = std::make_unique<HelpWindow>(folder_, caption_, home_);
    // A modal window blocks every other window but its own transient
    // children: the help asked for from a dialog or a box must stay usable.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != window_.get()) {
        // winId forces the native window into being; before that windowHandle would be null on the
        // first request.
        window_->winId();
        window_->windowHandle()->setTransientParent(modal->window()->windowHandle());
    } else if (window_->windowHandle() != nullptr) {
        // With no modal window up, the tie to an earlier dialog is removed. A window that never
        // had a native handle has no tie to remove.
        window_->windowHandle()->setTransientParent(nullptr);
    }
    return *window_;
}

void QtHelpService::ShowContext(unsigned context)
{
    // Bring comes first so that the transient parent is set before the window is shown.
    HelpWindow& window = Bring();
    window.ShowContext(context);
    window.show();
    window.raise();
    window.activateWindow();
}

bool QtHelpService::ShowFile(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile())
        return false;
    const QString suffix = file.suffix().toLower();
    // Files other than HTML go to the desktop's program for their type, and its success is the
    // result. The suffix was lowered before, so "GUIDE.HTM" still opens in the help window.
    if (suffix != QLatin1String("html") && suffix != QLatin1String("htm"))
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    HelpWindow& window = Bring();
    window.ShowFile(path);
    window.show();
    window.raise();
    window.activateWindow();
    return true;
}

namespace detail_helpwindow {

// Sees F1 pressed in any control of its window before the control does: a
// control may keep keys from its window (a file dialog's name field does).
// It lives as long as the window and leaves the application with it.
class F1Filter : public QObject {
public:
    F1Filter(QWidget& window, unsigned context) : QObject(&window), window_(&window), context_(context)
    {
        // Installed on the application, the filter sees events before their receivers do. Being a
        // child of the window, it is destroyed with it, and Qt then drops it from the
        // application's filters.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter is called for objects of every kind, so the widget test must come
        // before the cast. Comparing the top-level window limits the filter to controls of its own
        // window.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only a bare F1 counts; Shift+F1 and other combinations pass through to the control.
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
                ShowHelp(context_);
                // Returning true ends the event here, so the control does not act on the key as
                // well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    unsigned context_;
};

}  // namespace detail_helpwindow

void HelpOnF1(QWidget& window, unsigned context)
{
    // The window owns the filter, so nothing is deleted here. After a second call for the same
    // window the newer context answers, because Qt asks the filter installed last first.
    new detail_helpwindow::F1Filter(window, context);
}

}  // namespace platform
