#include "commands/CompletionTable.h"

#include <map>

#include "commands/CommandHost.h"

namespace detail_completiontable {

std::map<int, CompletionOperation>& Table()
{
    static std::map<int, CompletionOperation> table;
    return table;
}

}  // namespace detail_completiontable

namespace completions {

void Register(int commandId, CompletionOperation operation)
{
    detail_completiontable::Table()[commandId] = operation;
}

CompletionOperation Find(int commandId)
{
    const auto& table = detail_completiontable::Table();
    const auto it = table.find(commandId);
    return it == table.end() ? nullptr : it->second;
}

bool Waiting(CCommandHost& host, bool inStep)
{
    return !inStep && host.CurrentCommand() != -1 && Find(host.CurrentCommand()) != nullptr;
}

int EndSelection(CCommandHost& host, platform::DeviceContext* dc, bool inStep)
{
    if (!Waiting(host, inStep))
        return 0;
    Find(host.CurrentCommand())(host, dc);
    return 1;
}

}  // namespace completions
