// Prints the id of every command the subsystems register, one a line: the
// layering test holds the shell's sources against the list.
#include <QCoreApplication>

#include <cstdio>

#include "platform/ui/CommandRegistry.h"
#include "shell/CommandTable.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const CommandRegistration& row : commands::Registry().Rows())
        std::printf("%d\n", row.id);
    return 0;
}
