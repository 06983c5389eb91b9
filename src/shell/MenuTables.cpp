/*
 * Builds the two menus, the toolbars and the accelerator list from the shell's own tables and the
 * placements found in the command registry. The builders pick the entries of one menu or toolbar,
 * arrange them by order key and collect conflicts as problem texts instead of failing. Built and
 * BuiltBars run them once, on first use, and keep the results, so registrations must be complete
 * before the first lookup. Menu, ToolbarButtons, CommandTextsOf and the other lookups read from
 * those kept results.
 */
#include "shell/MenuTables.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/base/StringTable.h"
#include "shell/ShellCommandIds.h"
#include "shell/CommandTable.h"

namespace shellmenus {
namespace detail_menutables {

// BuildMenu compares an entry's menu with the id it is given, so these two must equal
// kMenuNCProgram and kMenuJob, or the shell's entries would drop out of the menus.
constexpr unsigned kNC = menuplace::kNCProgramMenu;
constexpr unsigned kJob = menuplace::kJobMenu;

// The shell's part of both menus, in the order they show: the popups and
// separators (id 0) and the items of the commands the shell still answers
// itself. A subsystem's items come from its registrations; the order keys
// set where they land among these.
std::vector<PlacedEntry> BuildShellEntries()
{
    // A row holds the command id, then the menu, the path of the popup it goes in, its text, its
    // order key and whether it can be checked. With id 0, a text makes a popup and an empty text a
    // separator. Paths repeat the popup texts exactly, ampersands included: renaming "&View" under
    // "&Simulate" means changing "&Simulate/&View" too. Gaps between the keys leave room for
    // registered items.
    return {
    // The NC program menu.
    {0, {kNC, "", "&File", 0}},
    {cmd::kFileNew, {kNC, "&File", "&New\tCtrl+N", 0}},
    {cmd::kFileOpen, {kNC, "&File", "&Open...\tCtrl+O", 10}},
    {cmd::kFileSave, {kNC, "&File", "&Save\tCtrl+S", 20}},
    {cmd::kFileSaveAs, {kNC, "&File", "Save &As...", 30}},
    {0, {kNC, "&File", "", 40}},
    {cmd::kAppExit, {kNC, "&File", "E&xit", 50}},
    {0, {kNC, "", "&Edit", 10}},
    {cmd::kEditorUndo, {kNC, "&Edit", "&Undo\tCtrl+Z", 0}},
    {0, {kNC, "&Edit", "", 10}},
    {cmd::kEditorCut, {kNC, "&Edit", "Cu&t\tCtrl+X", 20}},
    {cmd::kEditorCopy, {kNC, "&Edit", "&Copy\tCtrl+C", 30}},
    {cmd::kEditorPaste, {kNC, "&Edit", "&Paste\tCtrl+V", 40}},
    {cmd::kEditorDelete, {kNC, "&Edit", "&Delete", 50}},
    {cmd::kEditorSelectAll, {kNC, "&Edit", "Select &all\tCtrl+A", 60}},
    {0, {kNC, "&Edit", "", 70}},
    {cmd::kEditorFind, {kNC, "&Edit", "&Find\tCtrl+F", 80}},
    {cmd::kEditorFindNext, {kNC, "&Edit", "Find next\tF3", 90}},
    {cmd::kEditorFindReplace, {kNC, "&Edit", "Find and replace\tCtrl+H", 100}},
    {cmd::kEditorGoToLine, {kNC, "&Edit", "&Go to line number\tCtrl+G", 110}},
    {0, {kNC, "", "&Blank", 20}},
    // View and Configure are popups of Simulate (its entries run to 70).
    {0, {kNC, "&Simulate", "", 75}},
    {0, {kNC, "&Simulate", "&View", 80}},
    {0, {kNC, "&Simulate/&View", "", 60}},
    {cmd::kErrorMessages, {kNC, "&Simulate/&View", "&Error messages", 70, true}},
    {cmd::kNCProgramPane, {kNC, "&Simulate/&View", "&NC program", 80, true}},
    {0, {kNC, "&Simulate", "&Configure", 90}},
    {0, {kNC, "&Simulate/&Configure", "", 30}},
    {cmd::kTemporaryDirectory, {kNC, "&Simulate/&Configure", "&Set temporary directory", 40}},
    {0, {kNC, "&Simulate/&Configure", "", 60}},
    {cmd::kShowStartupDialog, {kNC, "&Simulate/&Configure", "Show &startup dialog", 70, true}},
    {cmd::kShowWizard, {kNC, "&Simulate/&Configure", "Show &wizard", 80, true}},
    {0, {kNC, "", "&Help", 90}},
    {cmd::kHelpTopics, {kNC, "&Help", "&Help Topics", -10}},
    {cmd::kNCProgrammingGuide, {kNC, "&Help", "&NC programming guide", 0}},
    {0, {kNC, "&Help", "", 10}},
    {cmd::kAppAbout, {kNC, "&Help", "&About Lorvo Duze...", 20}},
    {cmd::kAppAboutMill, {kNC, "&Help", "About Lorvo &Mill...", 30}},
    // The job menu.
    {0, {kJob, "", "&File", 0}},
    {cmd::kFileNew, {kJob, "&File", "&New\tCtrl+N", 0}},
    {cmd::kFileOpen, {kJob, "&File", "&Open...\tCtrl+O", 10}},
    {cmd::kFileSave, {kJob, "&File", "&Save\tCtrl+S", 20}},
    {cmd::kFileSaveAs, {kJob, "&File", "Save &As...", 30}},
    {0, {kJob, "&File", "", 40}},
    {0, {kJob, "&File", "", 90}},
    {0, {kJob, "&File", "", 130}},
    {cmd::kBackupConfiguration, {kJob, "&File", "Backup configuration files", 170}},
    {cmd::kRestoreConfiguration, {kJob, "&File", "Restore configuration files", 180}},
    {0, {kJob, "&File", "", 210}},
    {cmd::kFilePrint, {kJob, "&File", "&Print...\tCtrl+P", 220}},
    {cmd::kFilePrintPreview, {kJob, "&File", "Print Pre&view", 230}},
    {cmd::kFilePrintSetup, {kJob, "&File", "P&rint Setup...", 240}},
    {0, {kJob, "&File", "", 250}},
    {cmd::kAppExit, {kJob, "&File", "E&xit", 260}},
    {0, {kJob, "", "&Edit", 10}},
    {0, {kJob, "&Edit", "", 20}},
    {0, {kJob, "&Edit", "", 160}},
    {0, {kJob, "&Edit", "", 220}},
    {0, {kJob, "", "&View", 20}},
    {cmd::kZoom, {kJob, "&View", "&Zoom", 0}},
    {cmd::kZoomAll, {kJob, "&View", "Zoom &all", 10}},
    {cmd::kPreviousView, {kJob, "&View", "&Previous", 20}},
    {cmd::kPan, {kJob, "&View", "P&an", 30}},
    {cmd::kZoomLimits, {kJob, "&View", "Zoom &limits", 40}},
    {cmd::kRedraw, {kJob, "&View", "&Redraw", 50}},
    {0, {kJob, "&View", "", 60}},
    {0, {kJob, "&View", "", 110}},
    {cmd::kViewGeometry, {kJob, "&View", "&Geometry", 120}},
    {cmd::kViewMachining, {kJob, "&View", "&Machining", 130}},
    {cmd::kViewSimulate, {kJob, "&View", "&Simulate", 140}},
    {0, {kJob, "&View", "", 150}},
    {0, {kJob, "&View", "", 170}},
    {cmd::kShowWizard, {kJob, "&View", "Show &wizard", 180, true}},
    {0, {kJob, "", "&Draw", 30}},
    {0, {kJob, "&Draw", "&Define contour", 50}},
    {0, {kJob, "&Draw", "", 60}},
    {0, {kJob, "&Draw", "", 170}},
    {0, {kJob, "", "&Machining", 40}},
    {0, {kJob, "", "&NCprogram", 60}},
    {0, {kJob, "&NCprogram", "", 20}},
    {0, {kJob, "&NCprogram", "&Documents", 60}},
    {0, {kJob, "&NCprogram", "S&ettings", 70}},
    {0, {kJob, "&NCprogram", "&Utilities", 80}},
    {0, {kJob, "&NCprogram", "", 90}},
    {cmd::kTemporaryDirectory, {kJob, "&NCprogram", "&Set temporary directory", 100}},
    {0, {kJob, "", "&Help", 70}},
    {cmd::kHelpTopics, {kJob, "&Help", "&Help Topics", -20}},
    {0, {kJob, "&Help", "", -10}},
    {cmd::kAppAbout, {kJob, "&Help", "&About Lorvo Duze...", 0}},
    };
}

// A menu entry while its popup is filled: `sequence` keeps the order the
// entries came in among equal keys.
struct Node {
    // 0 for popups and separators, which stand for no command.
    unsigned id = 0;
    std::string text;
    bool checkable = false;
    // Taken from the entry, not from the children, so a popup is known as one while it is still
    // empty.
    bool popup = false;
    int order = 0;
    // Counts across the whole menu, so no two nodes of one popup share a value.
    std::size_t sequence = 0;
    // Held by value: adding a child can move its siblings in memory and leave pointers to them
    // dangling.
    std::vector<Node> children;
};

// "&Simulate/&View" gives "&Simulate" and "&View", while an empty path gives no parts and so means
// the menu's top level. A popup whose text holds a slash cannot be reached by a path.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    if (path.empty())
        return parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = path.find('/', from);
        parts.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos)
            return parts;
        from = slash + 1;
    }
}

// Walks down one popup per path part, comparing texts exactly, and returns root itself for an
// empty path. Null means that some part is missing. The pointer holds only until a children list
// on the way to it grows.
Node* FindPopup(Node& root, const std::string& path)
{
    Node* node = &root;
    for (const std::string& part : SplitPath(path)) {
        auto it = std::find_if(node->children.begin(), node->children.end(),
                               [&](const Node& child) { return child.popup && child.text == part; });
        if (it == node->children.end())
            return nullptr;
        node = &*it;
    }
    return node;
}

std::string Where(const PlacedEntry& entry)
{
    return "menu " + std::to_string(entry.place.menu) + " \"" + entry.place.path + "\" \"" + entry.place.text +
           "\" (id " + std::to_string(entry.id) + ")";
}

void SortChildren(Node& node, unsigned resourceId, const std::string& path, std::vector<std::string>& problems)
{
    // std::sort does not keep equal elements in order, so the sequence decides between equal keys
    // and the result is the same on each run.
    std::sort(node.children.begin(), node.children.end(), [](const Node& a, const Node& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // Sorting has put equal keys side by side, so comparing neighbours is enough. Both entries
    // stay in the menu, and three with one key give two reports.
    for (std::size_t i = 1; i < node.children.size(); ++i) {
        if (node.children[i].order == node.children[i - 1].order)
            problems.push_back("menu " + std::to_string(resourceId) + " \"" + path + "\": \"" +
                               node.children[i - 1].text + "\" and \"" + node.children[i].text +
                               "\" share the order key " + std::to_string(node.children[i].order));
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const Node& child = node.children[i];
        // The id test in the loop condition leaves out popups and separators, which share id 0.
        // Only siblings are compared, so a command may appear in two different popups without a
        // report; a repeated one is reported but kept.
        for (std::size_t j = 0; j < i && child.id != 0; ++j) {
            if (node.children[j].id == child.id)
                problems.push_back("menu " + std::to_string(resourceId) + " \"" + path + "\": command " +
                                   std::to_string(child.id) + " placed twice");
        }
    }
    for (Node& child : node.children) {
        if (child.popup)
            SortChildren(child, resourceId, path.empty() ? child.text : path + "/" + child.text, problems);
    }
}

// Drops the popup flag, the order and the sequence: the position in the list now carries the
// order, and a childless popup differs from a separator only by its text.
std::vector<MenuItem> ToItems(const std::vector<Node>& nodes)
{
    std::vector<MenuItem> items;
    items.reserve(nodes.size());
    for (const Node& node : nodes) {
        MenuItem item;
        item.id = node.id;
        item.text = node.text;
        item.checkable = node.checkable;
        item.children = ToItems(node.children);
        items.push_back(std::move(item));
    }
    return items;
}

// Lists ids in the order the menu shows them, a popup's contents at the popup's place. A command
// placed in two popups comes out twice.
void CollectIds(const std::vector<MenuItem>& items, std::vector<unsigned>& out)
{
    for (const MenuItem& item : items) {
        if (item.id != 0)
            out.push_back(item.id);
        CollectIds(item.children, out);
    }
}

// Searches depth first and returns the first match. An id of 0 would match the first popup or
// separator, so callers should pass real command ids.
const MenuItem* FindItem(const std::vector<MenuItem>& items, unsigned id)
{
    for (const MenuItem& item : items) {
        if (item.id == id)
            return &item;
        if (const MenuItem* found = FindItem(item.children, id))
            return found;
    }
    return nullptr;
}

struct BuiltMenus {
    std::vector<MenuItem> ncProgram;
    std::vector<MenuItem> job;
    // Shared by both menus; the texts name the menu they concern.
    std::vector<std::string> problems;
};

const BuiltMenus& Built()
{
    // The initializer runs once, even with several threads. Nothing it calls may come back to
    // Built(), because re-entering a static's initialization is undefined.
    static const BuiltMenus menus = [] {
        BuiltMenus built;
        const CommandRegistry& registry = commands::Registry();
        built.ncProgram = BuildMenu(kMenuNCProgram, ShellMenuEntries(), registry, &built.problems);
        built.job = BuildMenu(kMenuJob, ShellMenuEntries(), registry, &built.problems);
        return built;
    }();
    return menus;
}

constexpr unsigned kMainBar = toolbarplace::kMainBar;
constexpr unsigned kSimulationBar = toolbarplace::kSimulationBar;
constexpr unsigned kViewBar = toolbarplace::kViewBar;
constexpr unsigned kLayoutSheetBar = toolbarplace::kLayoutSheetBar;

// The shell's part of the toolbars, in the order they show: the separators
// (id 0) and the buttons of the commands the shell still answers itself,
// ten apart as in the menus.
std::vector<PlacedButton> BuildShellButtons()
{
    // A row holds the command id, then the bar, the order key and the button text; separators
    // leave the text out. The simulation and layout sheet bars get only separators here, and their
    // buttons come from the registry. The keys must differ from those of registered buttons, since
    // BuildToolbar drops the later of two equal ones.
    return {
    {cmd::kFileNew, {kMainBar, 0, "New"}},
    {cmd::kFileOpen, {kMainBar, 10, "Open"}},
    {cmd::kFileSave, {kMainBar, 20, "Save"}},
    {0, {kMainBar, 30}},

    {0, {kSimulationBar, 20}},
    {0, {kSimulationBar, 50}},
    {0, {kSimulationBar, 100}},
    {0, {kSimulationBar, 170}},

    {cmd::kZoom, {kViewBar, 0, "Zoom"}},
    {cmd::kZoomAll, {kViewBar, 10, "Zoom all"}},
    {cmd::kPreviousView, {kViewBar, 20, "Previous view"}},
    {cmd::kPan, {kViewBar, 30, "Pan"}},
    {cmd::kZoomLimits, {kViewBar, 40, "Zoom limits"}},
    {cmd::kDynamicZoom, {kViewBar, 50, "Dynamic zoom"}},
    {cmd::kDynamicPan, {kViewBar, 60, "Dynamic pan"}},
    {cmd::kRedraw, {kViewBar, 70, "Redraw"}},

    {0, {kLayoutSheetBar, 20}},
    {0, {kLayoutSheetBar, 40}},
    };
}

std::vector<Accelerator> BuildShellAccelerators()
{
    // These are entered before the registered keys, so a registration that asks for one of them is
    // refused.
    return {
        {"Ctrl+N", cmd::kFileNew},
        {"Ctrl+O", cmd::kFileOpen},
        {"Ctrl+S", cmd::kFileSave},
        {"Ctrl+P", cmd::kFilePrint},
        {"F1", cmd::kHelp},
        {"Shift+F1", cmd::kContextHelp},
        {"Alt+A", cmd::kEntryAbsolute},
        {"Alt+R", cmd::kEntryRelative},
        {"Alt+L", cmd::kEntryPolar},
        {"Ctrl+F", cmd::kEditorFind},
        {"F3", cmd::kEditorFindNext},
        // The NC program editor's keys where the menu gives none: the
        // desktop's standard ones (the editor itself takes them first while
        // it has the focus).
        {"Ctrl+X", cmd::kEditorCut},
        {"Ctrl+C", cmd::kEditorCopy},
        {"Ctrl+V", cmd::kEditorPaste},
        {"Ctrl+A", cmd::kEditorSelectAll},
        {"Ctrl+H", cmd::kEditorFindReplace},
        {"Ctrl+G", cmd::kEditorGoToLine},
    };
}

struct Bars {
    // Buttons by bar in display order, with 0 standing for a separator.
    std::map<unsigned, std::vector<unsigned>> buttons;
    // The ids among a bar's buttons whose placement is marked tailored; a bar without such buttons
    // has no entry.
    std::map<unsigned, std::vector<unsigned>> tailored;
    // One text for each command id, whichever bar it is on.
    std::map<unsigned, std::string> texts;
    std::vector<Accelerator> keys;
    std::vector<std::string> problems;
};

const Bars& BuiltBars()
{
    static const Bars bars = [] {
        Bars built;
        const CommandRegistry& registry = commands::Registry();
        // The order of the bars matters for texts: a command on both the main bar and the view bar
        // keeps its main bar text.
        for (unsigned bar : {kMainBar, kSimulationBar, kViewBar, kLayoutSheetBar}) {
            for (const PlacedButton& entry : BuildToolbar(bar, ShellToolbarEntries(), registry, &built.problems)) {
                built.buttons[bar].push_back(entry.id);
                // Separators go no further, or id 0 would receive a text of its own.
                if (entry.id == 0)
                    continue;
                if (entry.place.tailored)
                    built.tailored[bar].push_back(entry.id);
                // emplace leaves an existing text alone, so the first bar's text stays.
                built.texts.emplace(entry.id, entry.place.text);
            }
        }
        // Key conflicts go into the same list as the toolbar conflicts, so ToolbarProblems()
        // reports both.
        built.keys = BuildAccelerators(ShellAccelerators(), registry, &built.problems);
        return built;
    }();
    return bars;
}

}  // namespace detail_menutables

const std::vector<PlacedEntry>& ShellMenuEntries()
{
    static const std::vector<PlacedEntry> entries = detail_menutables::BuildShellEntries();
    return entries;
}

// Gathers the entries of one menu, creates the popups from the outside in, hangs the rest into
// them and sorts the finished tree. Faulty entries are reported and left out, while clashing order
// keys and repeated commands are reported but kept. It works from its arguments alone, so it can
// run on other tables without touching the kept menus. Pass null for problems to ignore the
// reports.
std::vector<MenuItem> BuildMenu(unsigned resourceId, const std::vector<PlacedEntry>& shellEntries,
                                const CommandRegistry& registry, std::vector<std::string>* problems)
{
    using detail_menutables::Node;
    std::vector<PlacedEntry> entries;
    for (const PlacedEntry& entry : shellEntries) {
        if (entry.place.menu == resourceId)
            entries.push_back(entry);
    }
    for (const MenuPlace& place : registry.MenuEntries()) {
        // Stored with id 0, so what a registry menu entry adds is a popup or a separator, not a
        // command.
        if (place.menu == resourceId)
            entries.push_back({0, place});
    }
    for (const CommandRegistration& row : registry.Rows()) {
        for (const MenuPlace& place : row.menus) {
            if (place.menu == resourceId)
                entries.push_back({static_cast<unsigned>(row.id), place});
        }
    }
    // Popups first, shallow before deep, so that every entry finds the popup
    // its path names wherever it was listed.
    const auto depth = [](const PlacedEntry& entry) {
        const std::string path = entry.place.path;
        // The top level counts as 0, "&File" as 1 and "&Simulate/&View" as 2. This is the depth of
        // the place an entry goes into, so the "&View" popup inside "&Simulate" itself has depth
        // 1.
        return path.empty() ? 0 : 1 + static_cast<int>(std::count(path.begin(), path.end(), '/'));
    };
    const auto isPopup = [](const PlacedEntry& entry) { return entry.id == 0 && entry.place.text[0] != '\0'; };
    // Entries that are not popups compare equal, as do popups of one depth. The stable sort then
    // keeps them in source order: shell entries, registry menu entries, command rows. That order
    // becomes the sequence that settles equal keys.
    std::stable_sort(entries.begin(), entries.end(), [&](const PlacedEntry& a, const PlacedEntry& b) {
        if (isPopup(a) != isPopup(b))
            return isPopup(a);
        return isPopup(a) && depth(a) < depth(b);
    });
    std::vector<std::string> found;
    Node root;
    root.popup = true;
    std::size_t sequence = 0;
    for (const PlacedEntry& entry : entries) {
        // Looked up again for each entry, since an earlier push_back may have moved the nodes.
        Node* parent = detail_menutables::FindPopup(root, entry.place.path);
        // Leaving out a popup for a missing parent has a knock-on effect: the entries inside it
        // find no popup either and get a report each.
        if (parent == nullptr) {
            found.push_back(detail_menutables::Where(entry) + ": no such popup");
            continue;
        }
        if (entry.id != 0 && entry.place.text[0] == '\0') {
            found.push_back(detail_menutables::Where(entry) + ": an item without a text");
            continue;
        }
        Node node;
        node.id = entry.id;
        node.text = entry.place.text;
        node.checkable = entry.place.checkable;
        node.popup = isPopup(entry);
        node.order = entry.place.order;
        node.sequence = sequence++;
        // The first popup stays, and entries naming that path land in it whichever of the two
        // registrations they came with.
        if (node.popup && detail_menutables::FindPopup(*parent, node.text) != nullptr) {
            found.push_back(detail_menutables::Where(entry) + ": the popup is there twice");
            continue;
        }
        parent->children.push_back(std::move(node));
    }
    // Sorting waits until the tree is complete because it moves nodes around. Its reports follow
    // those of the placing loop.
    detail_menutables::SortChildren(root, resourceId, "", found);
    // Appended, not assigned, so that Built can collect two menus in one list.
    if (problems != nullptr)
        problems->insert(problems->end(), found.begin(), found.end());
    return detail_menutables::ToItems(root.children);
}

const std::vector<std::string>& MenuProblems() { return detail_menutables::Built().problems; }

const std::vector<MenuItem>& Menu(unsigned resourceId)
{
    // An unknown id gets a reference to this empty list, which must be static to outlive the call.
    static const std::vector<MenuItem> none;
    if (resourceId == kMenuNCProgram)
        return detail_menutables::Built().ncProgram;
    if (resourceId == kMenuJob)
        return detail_menutables::Built().job;
    return none;
}

const std::vector<PlacedButton>& ShellToolbarEntries()
{
    static const std::vector<PlacedButton> entries = detail_menutables::BuildShellButtons();
    return entries;
}

// Merges the shell's buttons and the registered ones for one bar and drops clashes. This is
// stricter than BuildMenu: a button with an order key already in use is left out, not just
// reported. As with menus, problems may be null.
std::vector<PlacedButton> BuildToolbar(unsigned resourceId, const std::vector<PlacedButton>& shellEntries,
                                       const CommandRegistry& registry, std::vector<std::string>* problems)
{
    std::vector<PlacedButton> entries;
    for (const PlacedButton& entry : shellEntries) {
        if (entry.place.bar == resourceId)
            entries.push_back(entry);
    }
    for (const CommandRegistration& row : registry.Rows()) {
        for (const ToolbarPlace& place : row.buttons) {
            if (place.bar == resourceId)
                entries.push_back({static_cast<unsigned>(row.id), place});
        }
    }
    // The shell's entries were collected first and the sort is stable, so they win a shared key: a
    // registered button at 20 on the main bar loses to Save.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PlacedButton& a, const PlacedButton& b) { return a.place.order < b.place.order; });
    std::vector<std::string> found;
    const auto where = [resourceId](const PlacedButton& entry) {
        return "toolbar " + std::to_string(resourceId) + ", " +
               (entry.id == 0 ? std::string("separator") : "command " + std::to_string(entry.id));
    };
    std::vector<PlacedButton> bar;
    for (const PlacedButton& entry : entries) {
        // Compares with the last button kept, not the last one seen, so a third button with the
        // same key is reported against the one actually shown.
        if (!bar.empty() && bar.back().place.order == entry.place.order) {
            found.push_back(where(entry) + ": shares the order key " + std::to_string(entry.place.order) +
                            " with " + where(bar.back()));
            continue;
        }
        const auto same = [&entry](const PlacedButton& shown) { return shown.id == entry.id; };
        // A command may stand once on a bar, but separators share id 0 and may repeat.
        if (entry.id != 0 && std::any_of(bar.begin(), bar.end(), same)) {
            found.push_back(where(entry) + ": placed twice");
            continue;
        }
        // Reported but still shown, whereas BuildMenu leaves out an item without a text.
        if (entry.id != 0 && entry.place.text[0] == '\0')
            found.push_back(where(entry) + ": a button without a text");
        bar.push_back(entry);
    }
    if (problems != nullptr)
        problems->insert(problems->end(), found.begin(), found.end());
    return bar;
}

const std::vector<unsigned>& ToolbarButtons(unsigned resourceId)
{
    static const std::vector<unsigned> none;
    const auto& buttons = detail_menutables::BuiltBars().buttons;
    const auto it = buttons.find(resourceId);
    // A bar that got no buttons has no entry in the map and is answered like an unknown id, with
    // the empty list.
    return it == buttons.end() ? none : it->second;
}

const std::vector<unsigned>& TailoredButtons(unsigned resourceId)
{
    static const std::vector<unsigned> none;
    const auto& tailored = detail_menutables::BuiltBars().tailored;
    const auto it = tailored.find(resourceId);
    return it == tailored.end() ? none : it->second;
}

const std::vector<Accelerator>& ShellAccelerators()
{
    static const std::vector<Accelerator> keys = detail_menutables::BuildShellAccelerators();
    return keys;
}

// Hands each key combination to its first claimant, shell keys before registered ones, and reports
// later claims. A command may hold several keys. Keys are compared as plain text, so "Ctrl+N" and
// "ctrl+n" would count as different.
std::vector<Accelerator> BuildAccelerators(const std::vector<Accelerator>& shellKeys, const CommandRegistry& registry,
                                           std::vector<std::string>* problems)
{
    std::vector<Accelerator> keys;
    std::map<std::string, unsigned> taken;
    const auto add = [&](const Accelerator& accelerator) {
        // emplace inserts only when the key is free; either way `it` points to the holder, which
        // the report below names. With F3 held by kEditorFindNext, a registered F3 is refused.
        const auto [it, added] = taken.emplace(accelerator.keys, accelerator.id);
        if (added)
            keys.push_back(accelerator);
        else if (problems != nullptr)
            problems->push_back(std::string("key ") + accelerator.keys + " of command " +
                                std::to_string(accelerator.id) + ": already the key of command " +
                                std::to_string(it->second));
    };
    for (const Accelerator& accelerator : shellKeys)
        add(accelerator);
    for (const CommandRegistration& row : registry.Rows()) {
        for (const char* key : row.keys)
            add({key, static_cast<unsigned>(row.id)});
    }
    return keys;
}

const std::vector<Accelerator>& Accelerators() { return detail_menutables::BuiltBars().keys; }

const std::vector<std::string>& ToolbarProblems() { return detail_menutables::BuiltBars().problems; }

std::vector<unsigned> CommandIdsOf(unsigned resourceId)
{
    std::vector<unsigned> ids;
    detail_menutables::CollectIds(Menu(resourceId), ids);
    return ids;
}

// The text comes back raw, with its ampersands and the key after the tab; ReadableText removes
// both. It is empty for a command that the menu does not hold.
std::string MenuTextOf(unsigned resourceId, unsigned id)
{
    const MenuItem* item = detail_menutables::FindItem(Menu(resourceId), id);
    return item ? item->text : std::string();
}

// Empty for a command without a button, which CommandTextsOf uses to choose its fallback.
std::string ButtonTextOf(unsigned id)
{
    const auto& texts = detail_menutables::BuiltBars().texts;
    const auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

namespace detail_menutables {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // The early return ensures that a last visible character exists. For "  Zoom " the first is at
    // 2 and the last at 5, so 5 - 2 + 1 = 4 characters are kept.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A menu text as the user reads it: no mnemonic marks, no key after the tab.
std::string ReadableText(const std::string& text)
{
    std::string shown;
    // Without a tab, find gives npos and the whole text is kept.
    const std::string label = text.substr(0, text.find('\t'));
    for (std::size_t i = 0; i < label.size(); ++i) {
        // Skips the mark and copies the next character unchecked, so "E&xit" becomes "Exit" and
        // "&&" leaves a single ampersand. A lone mark at the very end is dropped.
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        else if (label[i] == '&')
            continue;
        shown += label[i];
    }
    return Trimmed(shown);
}

}  // namespace detail_menutables

// Takes the prompt and the tip from the command's string, divided at the first line break, and
// fills whichever is empty from the visible texts. If kPreviousView had an empty string and were
// shown as "&Previous", its prompt would be "Previous" and its tip the button's "Previous view".
CommandTexts CommandTextsOf(unsigned id, const std::string& shownText)
{
    using namespace detail_menutables;
    CommandTexts texts;
    const std::string own = platform::LoadString(id);
    const auto cut = own.find('\n');
    // With no line break, cut is npos and the whole string becomes the prompt.
    texts.prompt = Trimmed(own.substr(0, cut));
    if (cut != std::string::npos)
        texts.tip = Trimmed(own.substr(cut + 1));
    const std::string readable = ReadableText(shownText);
    if (texts.prompt.empty())
        texts.prompt = readable;
    // A string without a tip part also ends here: the tip comes from the button or menu text, not
    // from the prompt.
    if (texts.tip.empty())
        texts.tip = ButtonTextOf(id).empty() ? readable : ReadableText(ButtonTextOf(id));
    return texts;
}

}  // namespace shellmenus
