/*
 * Stores what the subsystems register and answers the shell's look-ups by command id, rubber band
 * kind or service type. Hooks and modifiers are kept with their stage or event in the order added,
 * and running them walks that list and calls those that match. Registered functions are plain
 * pointers, and services are borrowed, not owned.
 */
#include "platform/ui/CommandRegistry.h"

#include <utility>

bool CommandRegistry::Add(CommandRegistration row)
{
    if (index_.count(row.id) != 0)
        return false;
    if (row.step != nullptr)
        row.dispatched = true;
    // The index holds the row's position, not its address, as the vector may move its rows when it
    // grows. It must be taken before the push, while the size is still the new row's position.
    index_.emplace(row.id, rows_.size());
    rows_.push_back(std::move(row));
    return true;
}

void CommandRegistry::AddRubberBand(int kind, commandregistry::RubberBandDrawer drawer)
{
    // A later drawer for the same kind replaces the earlier one.
    rubberBands_[kind] = drawer;
}

void CommandRegistry::AddSceneDrawer(commandregistry::SceneDrawer drawer)
{
    if (drawer != nullptr)
        sceneDrawers_.push_back(drawer);
}

void CommandRegistry::AddMenuEntry(MenuPlace entry) { menuEntries_.push_back(entry); }

// The pointer leads into the row vector, so a later Add may invalidate it.
const CommandRegistration* CommandRegistry::Find(int id) const
{
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &rows_[it->second];
}

commandregistry::RubberBandDrawer CommandRegistry::FindRubberBand(int kind) const
{
    const auto it = rubberBands_.find(kind);
    return it == rubberBands_.end() ? nullptr : it->second;
}

void CommandRegistry::AddOperationModifier(ModifyStage stage, commandregistry::OperationModifier modifier)
{
    if (modifier != nullptr)
        modifiers_.emplace_back(stage, modifier);
}

void CommandRegistry::AddJobHook(JobEvent event, commandregistry::JobHook hook)
{
    if (hook != nullptr)
        jobHooks_.emplace_back(event, hook);
}

void CommandRegistry::AddFrameHook(commandregistry::FrameHook hook)
{
    if (hook != nullptr)
        frameHooks_.push_back(hook);
}

bool CommandRegistry::ModifyOperation(ModifyStage stage, CommandContext& context, int itemId, int kind) const
{
    for (const auto& [at, modifier] : modifiers_)
        if (at == stage && modifier(context, itemId, kind))
            return true;
    return false;
}

void CommandRegistry::RunJobHooks(JobEvent event, CommandContext& context) const
{
    for (const auto& [at, hook] : jobHooks_)
        if (at == event)
            hook(context);
}

void CommandRegistry::RunFrameHooks(CommandServices& frame) const
{
    for (commandregistry::FrameHook hook : frameHooks_)
        hook(frame);
}

void* CommandRegistry::FindService(std::type_index type) const
{
    const auto it = services_.find(type);
    return it == services_.end() ? nullptr : it->second;
}
