#pragma once
// What a subsystem keeps for one command context (one main view) between
// its commands: the state of a command that runs over several steps and the
// host it gives its model. An object is made on first use from the context
// and goes with the context, the last made first, so a subsystem needs no
// program-wide state and the shell names none of its types. The context
// offers the one store it owns as a service.
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

class CommandContext;

class CommandContextObjects {
public:
    CommandContextObjects() = default;
    CommandContextObjects(const CommandContextObjects&) = delete;
    CommandContextObjects& operator=(const CommandContextObjects&) = delete;
    ~CommandContextObjects()
    {
        while (!objects_.empty())
            objects_.pop_back();
    }

    // The context's T, made as T(context) on first use.
    template <class T>
    T& Get(CommandContext& context)
    {
        if (T* found = Find<T>())
            return *found;
        T* made = new T(context);
        objects_.push_back({std::type_index(typeid(T)), Holder(made, &Delete<T>)});
        return *made;
    }
    // The context's T, null while none has been made.
    template <class T>
    T* Find() const
    {
        for (const Entry& entry : objects_)
            if (entry.type == std::type_index(typeid(T)))
                return static_cast<T*>(entry.object.get());
        return nullptr;
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        std::type_index type;
        Holder object;
    };
    template <class T>
    static void Delete(void* object)
    {
        delete static_cast<T*>(object);
    }

    std::vector<Entry> objects_;
};
