/*
 * A single map links command ids to the functions that complete their selections. It starts with
 * the built-in edit, layer, transform and curve fit entries, and Register adds to it. EndSelection
 * asks Waiting whether the running command can be completed now and, if so, looks its function up
 * and calls it.
 */
#include "commands/CompletionTable.h"

#include <map>

#include "commands/CommandHost.h"
// Completions of the edit commands.
#include "commands/EditCommands.h"
#include "commands/FitCurveCommands.h"
#include "commands/LayerCopyCommands.h"
#include "commands/TransformCommands.h"

namespace detail_completiontable {

// The completions that the command layer itself provides.
std::map<int, CompletionOperation> BuiltIn()
{
    // Edit commands: erase, trim and extend boundaries, layer copies, transforms.
    return {
        {editcommands::kErase, &editcommands::EraseSelection},
        {editcommands::kTrim, &editcommands::EndTrimBoundaries},
        {editcommands::kExtend, &editcommands::EndExtendBoundaries},
        {layercopy::kCopyToLayer, &layercopy::CopySelectionToLayer},
        {layercopy::kCopyFromLayer, &layercopy::CopySelectionFromLayer},
        {transformcommands::kMove, &transformcommands::CompleteMoveSelection},
        {transformcommands::kCopy, &transformcommands::CompleteMoveSelection},
        {transformcommands::kRotate, &transformcommands::CompleteRotateSelection},
        {transformcommands::kMirror, &transformcommands::CompleteMirrorSelection},
        {transformcommands::kScale, &transformcommands::CompleteScaleSelection},
        // Fit curve and NURBS fit: the curve through the points given.
        {fitcurve::kFitCurve, &fitcurve::CompleteFitCurve},
        {fitcurve::kNurbsFit, &fitcurve::CompleteNurbsFit},
    };
}

std::map<int, CompletionOperation>& Table()
{
    // The table is filled on first use, so a Register call made during static initialisation finds
    // it ready whatever the order of the source files.
    static std::map<int, CompletionOperation> table = BuiltIn();
    return table;
}

}  // namespace detail_completiontable

namespace completions {

void Register(int commandId, CompletionOperation operation)
{
    // An id that is already present gets the new operation, built-in ones included. Registering
    // null makes Find answer as if the command had no completion.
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
    // The id -1 stands for no running command.
    return !inStep && host.CurrentCommand() != -1 && Find(host.CurrentCommand()) != nullptr;
}

int EndSelection(CCommandHost& host, platform::DeviceContext* dc, bool inStep)
{
    if (!Waiting(host, inStep))
        return 0;
    // Waiting has just found a non-null operation for this id, so the result can be called without
    // another test.
    Find(host.CurrentCommand())(host, dc);
    return 1;
}

}  // namespace completions
