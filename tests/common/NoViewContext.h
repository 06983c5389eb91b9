/*
 * Answers command code with fixed values and discards what it sets. The one real state is the
 * service table, which Offer fills and FindService reads.
 */
#pragma once
// A command context without a view: no command runs, nothing is drawn, and
// the services are only the ones a test offers.
#include <map>
#include <typeindex>

#include "platform/ui/CommandRegistry.h"

class NoViewContext : public CommandContext {
public:
    int CurrentCommand() const override { return -1; }
    void SetCurrentCommand(int) override {}
    int LastCommand() const override { return -1; }
    void SetLastCommand(int) override {}
    int CommandGroup() const override { return -1; }
    void SetCommandGroup(int) override {}
    int RubberBand() const override { return -1; }
    void StartCommand(int, int, int, bool, unsigned) override {}
    void Done() override {}
    void Invalidate() override {}
    void PostCommand(int) override {}
    void HoldDrawing(bool) override {}
    unsigned HighlightColour() const override { return 0; }
    void SetPrompt(unsigned) override {}
    QWidget* DialogParent() override { return nullptr; }

    // The key is the static type T: a derived object offered as itself is not found under its
    // base, so name the base, as in Offer<Base>(x). Offering a type again replaces the earlier
    // entry.
    template <class T>
    void Offer(T& service)
    {
        services_[std::type_index(typeid(T))] = &service;
    }

protected:
    void* FindService(std::type_index type) override
    {
        const auto it = services_.find(type);
        return it == services_.end() ? nullptr : it->second;
    }

private:
    // Not owned: each offered service must outlive its use through this context.
    std::map<std::type_index, void*> services_;
};
