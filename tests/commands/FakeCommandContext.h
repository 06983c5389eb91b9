#pragma once
// A command context without a view: the command state a registered command
// reads and writes, a FakeHost as its command host and drawing, and the
// steps dispatched as the view's dispatcher does (count, then the step).
#include <map>
#include <typeindex>
#include <vector>

#include "commands/FakeHost.h"
#include "platform/ui/CommandRegistry.h"

class FakeCommandContext : public CommandContext {
public:
    int CurrentCommand() const override { return host.command; }
    void SetCurrentCommand(int id) override { host.command = id; }
    int LastCommand() const override { return last; }
    void SetLastCommand(int id) override { last = id; }
    int CommandGroup() const override { return group; }
    void SetCommandGroup(int g) override { group = g; }
    int RubberBand() const override { return host.rubber; }
    void StartCommand(int id, int, int g, bool repeatable, unsigned promptId) override
    {
        Done();
        host.command = id;
        if (repeatable)
            last = id;
        group = g;
        host.EntryBar().ResetEntryBar();
        if (promptId != 0)
            host.EntryBar().SetPrompt(promptId);
    }
    void Done() override
    {
        if (host.command != -1)
            host.Done();
        host.command = -1;
    }
    void Invalidate() override { ++invalidated; }
    void PostCommand(int id) override { posted.push_back(id); }
    void HoldDrawing(bool hold) override { held = hold; }
    unsigned HighlightColour() const override { return 0x00FFFF; }
    // As on the view: the prompt is the entry bar's.
    void SetPrompt(unsigned promptId) override { host.EntryBar().SetPrompt(promptId); }
    unsigned Prompt() { return host.EntryBar().PromptId(); }
    QWidget* DialogParent() override { return nullptr; }

    // Runs a command of the registry as the view does: its handler, or one
    // step of the running command.
    void Run(const CommandRegistry& registry, int id) { registry.Find(id)->handler(*this); }
    void Click(const CommandRegistry& registry, const rxyzcoord_record& p, int kind = 2)
    {
        ++host.step;
        registry.Find(host.command)->step(*this, p, nullptr, kind);
    }

    template <class T>
    void Offer(T& service)
    {
        services[std::type_index(typeid(T))] = &service;
    }

    FakeHost host;
    int last = -1;
    int group = -1;
    int invalidated = 0;
    std::vector<int> posted;
    bool held = false;
    std::map<std::type_index, void*> services;

protected:
    void* FindService(std::type_index type) override
    {
        if (type == std::type_index(typeid(CCommandHost)))
            return static_cast<CCommandHost*>(&host);
        if (type == std::type_index(typeid(CEntityList)))
            return &host.drawing;
        const auto it = services.find(type);
        return it == services.end() ? nullptr : it->second;
    }
};
