#pragma once
// The help window: the user guide (HTML files in one folder) in a text
// browser, with the contents (each file and its topics) beside it, Back,
// Forward and Home, and a search that lists the topics holding all the words
// typed. Topics are reached by context number through the guide's table
// ("topics.tsv"); a context without a row opens the contents page and is
// noted in the error log, so a missing topic is found and written.
#include "platform/base/Help.h"
#include "platform/base/HelpTopics.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QTreeWidget;
class QUrl;

namespace platform {

class HelpWindow : public QWidget {
public:
    // homePage: the page of context 0, of contexts without a row and of the
    // Home button (a program of its own opens its own page of the guide).
    explicit HelpWindow(const std::string& guideFolder, const std::string& caption = "Help",
                        const std::string& homePage = HelpTopicTable::kIndexFile, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // The topic of the context (0: the contents page).
    void ShowContext(unsigned context);
    // A page of the guide ("turning.html") at the anchor (none: the top).
    void ShowPage(const std::string& file, const std::string& anchor = std::string());
    // Any HTML file (a plug-in's own help).
    void ShowFile(const std::string& path);
    // Lists the topics whose text holds every word; returns how many.
    int Search(const QString& words);

    QTextBrowser* Browser() const { return browser_; }
    QTreeWidget* Contents() const { return contents_; }
    QLineEdit* SearchField() const { return searchField_; }
    QListWidget* SearchResults() const { return results_; }
    const HelpTopicTable& Table() const { return table_; }

    // One topic of the guide as the contents and the search know it.
    struct Section {
        QString file;
        QString anchor;  // empty: the file's top (its title)
        QString title;
        QString text;    // plain text, lower case, for the search
    };
    const std::vector<Section>& Sections() const { return sections_; }

private:
    void BuildUi(const std::string& caption);
    void ReadGuide();
    void FillContents();
    void Open(const QUrl& url);
    QUrl UrlOf(const QString& file, const QString& anchor) const;
    void ShowMissing(const QString& what);

    std::string folder_;
    std::string home_;
    HelpTopicTable table_;
    std::vector<Section> sections_;
    QTextBrowser* browser_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QListWidget* results_ = nullptr;
};

// The help service of the running program: one help window, made on the
// first request, reused, not modal, raised when asked again (also while a
// modal dialog or message box is up: the window is then kept usable above it).
class QtHelpService : public HelpService {
public:
    QtHelpService(std::string guideFolder, std::string caption,
                  std::string homePage = HelpTopicTable::kIndexFile);
    ~QtHelpService() override;

    void ShowContext(unsigned context) override;
    bool ShowFile(const std::string& path) override;

    // The window, when it has been made.
    HelpWindow* Window() const { return window_.get(); }

private:
    HelpWindow& Bring();

    std::string folder_;
    std::string caption_;
    std::string home_;
    std::unique_ptr<HelpWindow> window_;
};

// F1 anywhere in a window that is not one of our dialogs (a file dialog,
// a plain window) opens the topic of the context, as our dialogs' F1 does.
void HelpOnF1(QWidget& window, unsigned context);

}  // namespace platform
