// Prints the help context of every menu command, one a line
// ("<context> TAB <menu path>"), as F1 opens it while the command runs: the
// list the guide's table of topics is written against.
#include <QCoreApplication>

#include <cstdio>
#include <set>
#include <string>

#include "shell/CTAVOApp.h"
#include "shell/MenuTables.h"

namespace detail_helpcontexts {

void Walk(const std::vector<shellmenus::MenuItem>& items, const std::string& path, const char* menu,
          std::set<unsigned>& printed)
{
    for (const shellmenus::MenuItem& item : items) {
        std::string text;
        for (char c : item.text) {
            if (c == '\t')
                break;
            if (c != '&')
                text += c;
        }
        if (item.IsPopup()) {
            Walk(item.children, path + text + "/", menu, printed);
        } else if (item.id != 0) {
            const unsigned context = 0x10000 + CTAVOApp::MapHelpTopic(item.id);
            if (printed.insert(context).second)
                std::printf("%u\tcommand %u, %s menu: %s%s\n", context, item.id, menu, path.c_str(), text.c_str());
        }
    }
}

}  // namespace detail_helpcontexts

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::set<unsigned> printed;
    detail_helpcontexts::Walk(shellmenus::Menu(shellmenus::kMenuJob), "", "job", printed);
    detail_helpcontexts::Walk(shellmenus::Menu(shellmenus::kMenuNCProgram), "", "NC program", printed);
    return 0;
}
