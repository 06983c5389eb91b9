// Every help context the program passes reaches an existing topic of the
// shipped guide: the menu commands (F1 while one runs), every dialog, page
// and sheet (F1 and its Help button), the message boxes with a Help button
// and the topics the dialogs compute. The dialogs' contexts are read from
// the sources, so a dialog given a context is checked without a test change.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "machining/holes/ui/MillHolePages.h"
#include "tools/editor/ToolForms.h"
#include "platform/base/HelpTopics.h"
#include "platform/ui/Dialog.h"
#include "shell/CTAVOApp.h"
#include "shell/MenuTables.h"

namespace helpcoverage_test {

namespace fs = std::filesystem;

// Contexts the code computes rather than states as "base + template id":
// the settings sheets and dialogs of the turning operations, the tool
// selection of the operation kinds, the work set-up's "?" button and the
// message boxes shown with a Help button.
const unsigned kComputedContexts[] = {
    134171, 134336, 134345,                  // CAdvPropertySheet
    134225, 134234,                          // CHelicalBoreSheet
    134236, 134317, 134357,                  // CAdvancedODDlg, CAdvancedIDDlg
    134222, 134335,                          // CContourZezaDlg
    134221, 134333,                          // CPlainZezaDlg
    134246, 134250, 134251, 134247, 134248, 134105,  // CHoleToolDlg by tool class
    134086, 134078,                          // CHolderStyleDlg: bars, external holders
    134316, 134340,                          // CMultipassDlg
    0x20000 + 3242, 0x20000 + 3282,          // CGroovingDlg
    0x20000 + 3102, 0x20000 + 3283,          // CGrooveAdvancedDlg
    0x20000 + 3146, 0x20000 + 3277,          // CSinglePassDlg
    0x20000 + 3324, 0x20000 + 3321,          // CCornerOptionsDlg: radius, chamfer
    0x20000 + 3021, 0x20000 + 3032, 0x20000 + 3030, 0x20000 + 3031, 0x20000 + 3148,  // CCutParaDlg
    134181, 134327, 134328, 134329,          // tool selection sheet and tool data dialog
    0x14E5C,                                 // the work set-up's "?"
    200608, 200609, 200628, 200629,          // fillet, chamfer, trim, extend to axis
    200618, 200620, 200621,                  // turning toolpath messages
    25508, 40452, 40482, 40520, 40521, 40522, 40523, 40822, 40823, 40824, 40825, 46150, 50028,
    40161, 40422,                            // spotface name, combination hole chamfer
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void MenuContexts(const std::vector<shellmenus::MenuItem>& items, std::map<unsigned, std::string>& found)
{
    for (const shellmenus::MenuItem& item : items) {
        if (item.IsPopup())
            MenuContexts(item.children, found);
        else if (item.id != 0)
            found.emplace(0x10000 + CTAVOApp::MapHelpTopic(item.id), "menu command " + std::to_string(item.id));
    }
}

// The template id each dialog class states as its IDD.
std::map<std::string, unsigned> DialogIds(const std::map<fs::path, std::string>& sources)
{
    std::map<std::string, unsigned> ids;
    const std::regex klass(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public)");
    const std::regex idd(R"(\bIDD\s*=\s*(\d+))");
    for (const auto& [path, text] : sources) {
        if (path.extension() != ".h")
            continue;
        std::vector<std::pair<std::size_t, std::string>> classes;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), klass); it != std::sregex_iterator(); ++it)
            classes.emplace_back(static_cast<std::size_t>(it->position()), (*it)[1]);
        for (std::size_t i = 0; i < classes.size(); ++i) {
            const std::size_t end = i + 1 < classes.size() ? classes[i + 1].first : text.size();
            const std::string body = text.substr(classes[i].first, end - classes[i].first);
            std::smatch match;
            if (std::regex_search(body, match, idd))
                ids[classes[i].second] = static_cast<unsigned>(std::stoul(match[1]));
        }
    }
    return ids;
}

// Every "SetHelpContext(platform::kDialogHelpBase + N or IDD)" of the sources,
// IDD taken from the class whose constructor states it.
void DialogContexts(std::map<unsigned, std::string>& found)
{
    std::map<fs::path, std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TAVO_SOURCE_DIR) / "src")) {
        const fs::path& path = entry.path();
        if (path.extension() == ".cpp" || path.extension() == ".h")
            sources[path] = ReadFile(path);
    }
    const std::map<std::string, unsigned> ids = DialogIds(sources);
    const std::regex call(R"(SetHelpContext\(platform::kDialogHelpBase \+ (\w+)\))");
    const std::regex constructor(R"((\w+)::\1\s*\()");
    const std::regex klass(R"(class\s+(\w+))");
    for (const auto& [path, text] : sources) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            const std::string where = path.filename().string();
            const std::string value = (*it)[1];
            if (value != "IDD") {
                found.emplace(platform::kDialogHelpBase + static_cast<unsigned>(std::stoul(value)), where);
                continue;
            }
            const std::string before = text.substr(0, static_cast<std::size_t>(it->position()));
            std::string owner;
            const std::regex& pattern = path.extension() == ".cpp" ? constructor : klass;
            for (auto c = std::sregex_iterator(before.begin(), before.end(), pattern); c != std::sregex_iterator(); ++c)
                owner = (*c)[1];
            const auto id = ids.find(owner);
            ASSERT_NE(id, ids.end()) << where << ": no IDD found for " << owner;
            found.emplace(platform::kDialogHelpBase + id->second, where + " (" + owner + ")");
        }
    }
}

// The dialogs whose template comes with their data: the tool forms of the
// tool classes, the milling hole forms and the lathe hole sheets' main pages.
void DataContexts(std::map<unsigned, std::string>& found)
{
    for (int toolClass = 0; toolClass < 100; ++toolClass) {
        if (const tooleditor::ToolForm* form = tooleditor::FindToolForm(toolClass); form && form->templateId != 0)
            found.emplace(platform::kDialogHelpBase + form->templateId, "tool form of class " + std::to_string(toolClass));
    }
    using K = MillHoleKind;
    for (K kind : {K::Drill, K::PeckDrill, K::DeepDrill, K::Bore, K::CounterBore, K::CounterSink, K::CenterDrill,
                   K::FinishBore, K::Ream, K::Tap})
        found.emplace(platform::kDialogHelpBase + MillHoleLayoutOf(kind).templateId, "milling hole form");
    const std::string sheets = ReadFile(fs::path(TAVO_SOURCE_DIR) / "src/machining/holes/ui/HoleSheets.cpp");
    const std::regex page(R"(make_unique<K>\((\d+),)");
    for (auto it = std::sregex_iterator(sheets.begin(), sheets.end(), page); it != std::sregex_iterator(); ++it)
        found.emplace(platform::kDialogHelpBase + static_cast<unsigned>(std::stoul((*it)[1])), "lathe hole sheet page");
}

bool HasAnchor(const std::string& page, const std::string& anchor)
{
    return page.find("name=\"" + anchor + "\"") != std::string::npos;
}

TEST(HelpCoverage, EveryContextTheProgramPassesReachesAnExistingTopic)
{
    const fs::path guide = tavotest::BinDir() / "help";
    platform::HelpTopicTable table;
    std::vector<std::string> problems;
    ASSERT_TRUE(table.Load((guide / "topics.tsv").string(), &problems)) << guide;
    EXPECT_TRUE(problems.empty()) << problems.front();

    // Every row leads to a page there and to a named place on it (the text
    // browser finds "<a name>", not the heading's id).
    std::map<std::string, std::string> pages;
    for (const auto& [context, topic] : table.Topics()) {
        if (!pages.count(topic.file))
            pages[topic.file] = ReadFile(guide / topic.file);
        EXPECT_FALSE(pages[topic.file].empty()) << context << ": no page " << topic.file;
        if (!topic.anchor.empty()) {
            EXPECT_TRUE(HasAnchor(pages[topic.file], topic.anchor))
                << context << ": no <a name=\"" << topic.anchor << "\"> in " << topic.file;
        }
    }

    std::map<unsigned, std::string> passed{{0, "Help topics"}};
    MenuContexts(shellmenus::Menu(shellmenus::kMenuJob), passed);
    MenuContexts(shellmenus::Menu(shellmenus::kMenuNCProgram), passed);
    DialogContexts(passed);
    DataContexts(passed);
    for (unsigned context : kComputedContexts)
        passed.emplace(context, "computed by its dialog or message");
    std::ostringstream missing;
    for (const auto& [context, where] : passed) {
        if (table.Find(context) == nullptr)
            missing << "\n" << context << "\t" << where;
    }
    EXPECT_TRUE(missing.str().empty()) << "contexts without a row in the guide's table:" << missing.str();
}

// The tool library's small windows and cutting-parameter dialogs open a
// topic that tells their fields, not the library's tree.
TEST(HelpCoverage, TheLibraryDialogsOpenTopicsAboutThemselves)
{
    const fs::path guide = tavotest::BinDir() / "help";
    platform::HelpTopicTable table;
    ASSERT_TRUE(table.Load((guide / "topics.tsv").string(), nullptr));
    const struct {
        unsigned templateId;
        const char* mentions;
    } dialogs[] = {{3021, "Dia. range"}, {3031, "Dia. range"}, {3032, "Depth of cut"}, {3030, "Rough and Finish"},
                   {3148, "per workpiece material"}, {3223, "Database units"}, {3012, "Tool material"},
                   {3009, "Safe height"}};
    for (const auto& d : dialogs) {
        const auto* topic = table.Find(platform::kDialogHelpBase + d.templateId);
        ASSERT_NE(topic, nullptr) << d.templateId;
        const std::string page = ReadFile(guide / topic->file);
        const std::size_t at = page.find("<a name=\"" + topic->anchor + "\">");
        ASSERT_NE(at, std::string::npos) << d.templateId;
        const std::size_t next = page.find("<a name=", at + 1);
        const std::string section = page.substr(at, next == std::string::npos ? std::string::npos : next - at);
        EXPECT_NE(section.find(d.mentions), std::string::npos) << d.templateId << " opens " << topic->anchor;
    }
}

// The turning messages a refused bore's Help opens tell why a bore in a
// bar drawn solid finds no raw material, for either refusal, and what to
// do.
TEST(HelpCoverage, TheTurningMessagesSayWhyABoreInASolidBarFindsNoRawMaterial)
{
    const fs::path guide = tavotest::BinDir() / "help";
    platform::HelpTopicTable table;
    ASSERT_TRUE(table.Load((guide / "topics.tsv").string(), nullptr));
    const auto* topic = table.Find(200621);
    ASSERT_NE(topic, nullptr);
    const std::string page = ReadFile(guide / topic->file);
    const std::size_t at = page.find("<a name=\"" + topic->anchor + "\">");
    ASSERT_NE(at, std::string::npos);
    const std::string section = page.substr(at);
    for (const char* mentions : {"Enough raw material not present for specified allowances.", "Error no. 1002",
                                 "do not change the stock", "draw the blank with its bore"})
        EXPECT_NE(section.find(mentions), std::string::npos) << mentions;
}

}  // namespace helpcoverage_test
