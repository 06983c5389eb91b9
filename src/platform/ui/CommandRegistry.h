#pragma once
// The program's command registry. Each subsystem's ui library registers the
// commands it owns, one row each (id, name, handler, step handler, snap rule,
// update rule, input flags, menu places, toolbar buttons, keys); the shell
// owns the one registry, builds its menus, bars and keys from it, routes
// menus, toolbars and keys by it and hands every handler a CommandContext.
// Command ids are the ids of the menus, resources and stored data, and
// nothing else.
#include <map>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/PointRecord.h"
#include "platform/ui/CommandState.h"

class CTavEntity;
class QWidget;
namespace platform {
class DeviceContext;
class DrawingTarget;
}

// When a mouse point of the command is snapped, by its step (the first
// input is step 1). The listed rules hold in every working mode.
enum SnapRule : unsigned char {
    kSnapInGeometryMode,   // at every step, in the Geometry working mode only
    kSnapNever,
    kSnapFromStep2,        // picking first, then a base point
    kSnapNotAtStep1,       // an object is picked at step 1
    kSnapNotAtSteps1And4,  // objects are picked at steps 1 and 4
    kSnapAtStep1Only,
};

// How the view's mouse and keyboard input treat the command, as flags.
enum CommandInput : unsigned char {
    kInputPlain = 0,
    kInputPreview = 1,       // its preview stands in for the pick box
    kInputNoSnapMarker = 2,  // the snap marker never shows while it runs
    kInputWindowSelect = 4,  // the W key starts a window selection
    kInputTempAtCursor = 8,  // its temporary object (a text) is drawn at the cursor
    kInputLinePoint = 16,    // a line's second point: Ortho aligns it, and a one-shot
                             // point is taken once more onto an end or a grid node
    kInputSnapAsTyped = 32,  // a snapped mouse point is taken as a typed one
    kInputCopiesShown = 64,  // at step 3 its working copies are drawn with the scene,
                             // redrawn as the mouse moves, in place of the pick box
    kInputTempOwnColour = 128,  // its temporary objects (the points given so far) keep
                                // their own colour instead of the selection's
};

// The step counters (0 before the first input) at which a command's step
// rule holds.
enum class StepSet : unsigned char {
    kNone,
    kEvery,
    kFirst,        // step 0 only
    kSecond,       // step 1 only
    kAllButFirst,  // every step but 0
    kAllButThird,  // every step but 2
};

inline bool InStepSet(StepSet set, int step)
{
    switch (set) {
    case StepSet::kEvery: return true;
    case StepSet::kFirst: return step == 0;
    case StepSet::kSecond: return step == 1;
    case StepSet::kAllButFirst: return step != 0;
    case StepSet::kAllButThird: return step != 2;
    case StepSet::kNone: break;
    }
    return false;
}

// The cursor of a mouse move as it reaches a command: its step counter, the
// anchor (where the rubber band starts: the point the command set last) and
// the point under the mouse, which a move rule may hold to a line.
struct CursorMove {
    int step = 0;
    rxyzcoord_record anchor{};
    rxyzcoord_record point{};
};

// How a mouse move shows a command that draws its own object as it goes.
struct CursorShow {
    bool sceneRedrawn = false;  // the move redraws the scene, whose repaint draws the pick box
    bool pickBoxDrawn = true;   // the move draws the pick box itself
};

class CommandContext;

namespace commandregistry {
// Holds the cursor of a mouse move to the command's line.
using MoveRule = void (*)(CommandContext& context, CursorMove& move);
// How a mouse move shows the command now.
using CursorRule = CursorShow (*)(CommandContext& context);
// A key typed in the view while the command waits at `step`: true when the
// command used it up.
using KeyRule = bool (*)(CommandContext& context, int step, unsigned key);
// True when the command cannot use the picked entity.
using PickFilter = bool (*)(CommandContext& context, const CTavEntity& entity);
}  // namespace commandregistry

// What the frame's snap and selection items and the view's input make of a
// command while it runs, beyond its input flags. The defaults are those of
// a command that asks for none of it.
struct ViewRules {
    StepSet tangentTo = StepSet::kNone;    // "Tangent to" is offered (elsewhere off)
    StepSet selectAll = StepSet::kNone;    // "Select all" is turned on (never: off; else left)
    StepSet snapMarker = StepSet::kEvery;  // the snap marker may show (see kInputNoSnapMarker)
    bool oneShotSnaps = true;              // "End of", "Mid of" ... are offered
    bool deselect = true;                  // "Deselect" is offered while objects are picked
    bool dottedRubberBand = false;         // its rubber band is dotted, in the highlight colour
    bool solidRubberBox = false;           // its window's box is solid whichever way it is dragged
    commandregistry::MoveRule move = nullptr;
    commandregistry::CursorRule cursor = nullptr;  // null: by its input flags
    commandregistry::KeyRule key = nullptr;
    // The picked objects it cannot use leave the pick (null: it takes any).
    commandregistry::PickFilter pickFilter = nullptr;
    // A key (upper case) that starts this command from the view while a
    // command of group `startKeyGroup` waits for its first input (0 none).
    char startKey = 0;
    int startKeyGroup = -1;
};

// A typed look-up of the program's services: Service<T>() is null when the
// program has no T now.
class CommandServices {
public:
    virtual ~CommandServices() = default;

    template <class T>
    T* Service()
    {
        return static_cast<T*>(FindService(std::type_index(typeid(T))));
    }

protected:
    virtual void* FindService(std::type_index type) = 0;
};

// What a command handler has of the program: the main view's command state
// and services, and the job's pieces by a typed look-up (the drawing's
// CEntityList, the CWorkSetUp, the CCommandHost of the interactive commands
// ...): Service<T>() is null when the program has no T now (no job open).
class CommandContext : public CommandServices {
public:

    // The command in progress (-1 none), the last one (repeated by a right
    // click), the command group (3 Draw, 4 Edit, 0 Machining), the step and
    // the rubber band the view draws (-1 none).
    virtual int CurrentCommand() const = 0;
    virtual void SetCurrentCommand(int id) = 0;
    virtual int LastCommand() const = 0;
    virtual void SetLastCommand(int id) = 0;
    virtual int CommandGroup() const = 0;
    virtual void SetCommandGroup(int group) = 0;
    virtual int RubberBand() const = 0;
    // Starts an interactive command as every starter does; prompt is a
    // string id, 0 none.
    virtual void StartCommand(int id, int inputMode, int group, bool repeatable, unsigned prompt) = 0;
    // Ends the command in progress, as Done does.
    virtual void Done() = 0;
    virtual void Invalidate() = 0;
    // Queues a command to run once the current one has returned.
    virtual void PostCommand(int id) = 0;
    // The view draws nothing while a long modal window (a sheet with its own
    // drawings) runs, and draws again after.
    virtual void HoldDrawing(bool hold) = 0;
    // The colour that marks picked and highlighted objects.
    virtual unsigned HighlightColour() const = 0;
    // The prompt the entry bar shows (a string id, 0 none): the one way a
    // command's prompt reaches the user.
    virtual void SetPrompt(unsigned promptId) = 0;
    // The parent of the command's dialogs (they run through CommandWindows.h).
    virtual QWidget* DialogParent() = 0;
};

namespace commandregistry {

using Handler = void (*)(CommandContext& context);
// A step: (context, point, drawing DC, input kind 1 typed / 2 mouse).
using StepHandler = void (*)(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc,
                             int kind);
using UpdateRule = void (*)(const UpdateUIContext& context, CmdUI& ui);
// Draws a command's own rubber band (its preview) at the cursor.
using RubberBandDrawer = void (*)(CommandContext& context, platform::DeviceContext* dc,
                                  const rxyzcoord_record& at);
// Draws what a command shows in the scene itself (a drag image made of the
// renderer's display lists), on every frame after the drawing, at the cursor.
using SceneDrawer = void (*)(CommandContext& context, platform::DrawingTarget& gl,
                             const rxyzcoord_record& cursor);
// Redefines item `itemId` of the job's operation list as the operation pane
// asks (`kind` 1 its geometry, 2 its data, 3 its tool) by the commands of
// the subsystem that owns the item's kind; false for an item of no kind it
// owns.
using OperationModifier = bool (*)(CommandContext& context, int itemId, int kind);
// A subsystem's part in an event of the view's job (JobEvent).
using JobHook = void (*)(CommandContext& context);
// A subsystem's part in making the main window, which offers its services.
using FrameHook = void (*)(CommandServices& frame);

}  // namespace commandregistry

namespace menuplace {
// The menu resources a place names: the NC program menu and the job menu.
enum : unsigned { kNCProgramMenu = 147, kJobMenu = 128 };
}  // namespace menuplace

// Where an entry sits in a menu resource: the path of popups from the menu
// bar down to the entry's popup, by their texts as shown and joined by '/'
// ("&Draw/&Line"; "" is the menu bar itself), the entry's text (an item's
// accelerator text follows a tab), and its order key among the entries of
// that popup: entries are shown by ascending key, and the shell keeps its
// own entries ten apart so that another can land between any two. A command
// may have places in several menus and popups.
struct MenuPlace {
    unsigned menu = 0;
    const char* path = "";
    const char* text = "";
    int order = 0;
    bool checkable = false;
};

namespace toolbarplace {
// The toolbar resources a button names: the main, the simulation and the
// view bar, and the tool layout sheet's bar (shown with the sheet only).
enum : unsigned { kMainBar = 442, kSimulationBar = 430, kViewBar = 428, kLayoutSheetBar = 144 };
}  // namespace toolbarplace

// Where a command's button sits on a toolbar resource: its order key among
// the bar's buttons and separators (shown by ascending key; the shell keeps
// its own ten apart), its text (the tool tip, and the action's caption when
// no menu item names the command), and whether the start-up takes the button
// off the bar again (the bars are tailored to this configuration).
struct ToolbarPlace {
    unsigned bar = 0;
    int order = 0;
    const char* text = "";
    bool tailored = false;
};

// One registered command. A step handler makes the command one the view's
// step dispatcher serves; `dispatched` without a step handler only counts
// the steps (a handler registered at run time answers them).
struct CommandRegistration {
    int id = 0;
    const char* name = nullptr;
    commandregistry::Handler handler = nullptr;
    commandregistry::StepHandler step = nullptr;
    SnapRule snap = kSnapInGeometryMode;
    commandregistry::UpdateRule update = nullptr;  // null: the item keeps the framework's state
    unsigned char input = kInputPlain;               // CommandInput flags
    bool dispatched = false;
    std::vector<MenuPlace> menus = {};  // its menu items; none: no menu shows it
    // A command that gathers a selection over any number of picks ends it
    // here ("End selection", or Enter on an empty entry); null: it has none.
    commandregistry::Handler complete = nullptr;
    std::vector<ToolbarPlace> buttons = {};  // its toolbar buttons; none: no bar shows it
    // Its accelerators, each a key sequence in Qt's portable text form
    // ("Ctrl+N", "F5").
    std::vector<const char*> keys = {};
    // A button that stands for another command (0 none): the shell passes
    // it on to the main window as that command, which then runs as if chosen
    // there; its handler is not used.
    int passesOn = 0;
    // Its help topic, when it has one of its own (0: the topic is its id).
    unsigned helpTopic = 0;
    ViewRules rules = {};

    // The row with one more menu place, for registering in one expression:
    // registry.Add(CommandRegistration{id, name, handler}.InMenu({...}).InMenu({...})).
    CommandRegistration InMenu(MenuPlace place) const
    {
        CommandRegistration row = *this;
        row.menus.push_back(place);
        return row;
    }
    // The row with one more toolbar button.
    CommandRegistration OnToolbar(ToolbarPlace place) const
    {
        CommandRegistration row = *this;
        row.buttons.push_back(place);
        return row;
    }
    // The row with one more accelerator.
    CommandRegistration WithKeys(const char* keys) const
    {
        CommandRegistration row = *this;
        row.keys.push_back(keys);
        return row;
    }
    // The row passing itself on as command `id`.
    CommandRegistration PassesOnAs(int id) const
    {
        CommandRegistration row = *this;
        row.passesOn = id;
        return row;
    }
    // The row with a help topic of its own.
    CommandRegistration WithHelpTopic(unsigned topic) const
    {
        CommandRegistration row = *this;
        row.helpTopic = topic;
        return row;
    }
    // The row with its rules for the view's items and input.
    CommandRegistration WithRules(const ViewRules& view) const
    {
        CommandRegistration row = *this;
        row.rules = view;
        return row;
    }
    // The row with the end of its selection.
    CommandRegistration EndsSelectionWith(commandregistry::Handler end) const
    {
        CommandRegistration row = *this;
        row.complete = end;
        return row;
    }
};

// When the operation pane's redefinition of an item reaches its modifier.
enum class ModifyStage : unsigned char {
    kWithoutView,   // first: an item its owner answers without the view (in its own
                    // window, or by refusing the redefinition); the view takes up nothing
    kRedefinition,  // an operation, once the view has taken up its redefinition
};

// The events of the view's job that subsystems keep their state by.
enum class JobEvent : unsigned char {
    kReleaseWindows,  // before the open job's items go: the windows showing them close
    kNewJob,          // the view starts afresh on a new or opened job
    kProgramOpened,   // an NC program file was opened, its title shown
    kProgramReplaced, // the NC program text gives way to a new job's or an opened file's:
                      // what was learnt of the old program goes
};

class CommandRegistry {
public:
    // Adds a row; a step handler marks it dispatched. An id already there
    // is a programming error and the later row is refused (false).
    bool Add(CommandRegistration row);
    // The view draws rubber band `kind` with the drawer while it is set.
    void AddRubberBand(int kind, commandregistry::RubberBandDrawer drawer);
    // The view runs every scene drawer on each frame, in the order added.
    void AddSceneDrawer(commandregistry::SceneDrawer drawer);
    // A popup (its text) or a separator (no text) that a subsystem's items
    // gather in, placed like an item.
    void AddMenuEntry(MenuPlace entry);

    void AddOperationModifier(ModifyStage stage, commandregistry::OperationModifier modifier);
    void AddJobHook(JobEvent event, commandregistry::JobHook hook);
    void AddFrameHook(commandregistry::FrameHook hook);
    // A service a subsystem offers for the program's life (the windows it
    // opens for other parts of the program): the command context's typed
    // look-up finds it, as does Service<T>() here. A second one of a type
    // replaces the first.
    template <class T>
    void AddService(T& service)
    {
        services_[std::type_index(typeid(T))] = &service;
    }
    template <class T>
    T* Service() const
    {
        return static_cast<T*>(FindService(std::type_index(typeid(T))));
    }
    void* FindService(std::type_index type) const;

    // The stage's modifiers in the order added, until one takes the item:
    // whether one did.
    bool ModifyOperation(ModifyStage stage, CommandContext& context, int itemId, int kind) const;
    // Every hook of the event or of the new main window, in the order added.
    void RunJobHooks(JobEvent event, CommandContext& context) const;
    void RunFrameHooks(CommandServices& frame) const;

    const std::vector<CommandRegistration>& Rows() const { return rows_; }
    const CommandRegistration* Find(int id) const;
    commandregistry::RubberBandDrawer FindRubberBand(int kind) const;
    const std::vector<MenuPlace>& MenuEntries() const { return menuEntries_; }
    const std::vector<commandregistry::SceneDrawer>& SceneDrawers() const { return sceneDrawers_; }

private:
    std::vector<CommandRegistration> rows_;
    std::map<int, std::size_t> index_;
    std::map<int, commandregistry::RubberBandDrawer> rubberBands_;
    std::vector<MenuPlace> menuEntries_;
    std::vector<commandregistry::SceneDrawer> sceneDrawers_;
    std::vector<std::pair<ModifyStage, commandregistry::OperationModifier>> modifiers_;
    std::vector<std::pair<JobEvent, commandregistry::JobHook>> jobHooks_;
    std::vector<commandregistry::FrameHook> frameHooks_;
    std::map<std::type_index, void*> services_;
};
