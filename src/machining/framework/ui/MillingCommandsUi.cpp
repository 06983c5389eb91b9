/*
 * Puts the milling commands into the Machining menu of the job window. Each is registered through
 * one local helper, which gives them the same empty handler, the same mode and the same
 * MachiningOperation rule. They differ in id, name, menu text and order, and Engrave also in its
 * input kind.
 */
#include "machining/framework/ui/MillingCommandsUi.h"

#include "machining/framework/ui/MachiningCommandIds.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_millingcommandsui {

// Gives the registrations a function to call that leaves the job untouched.
void Nothing(CommandContext&) {}

}  // namespace detail_millingcommandsui

void millingui::RegisterMillingCommands(CommandRegistry& registry)
{
    using namespace detail_millingcommandsui;
    constexpr unsigned kJob = menuplace::kJobMenu;
    // This path joins the two menu texts used in AddMenuEntry below, so a change to one must be
    // made in the other.
    constexpr const char* kPopup = "&Machining/&Milling";
    registry.AddMenuEntry({kJob, "&Machining", "&Milling", 10});
    // The menu text carries the item's access key; the name does not.
    const auto milling = [&](int id, const char* name, const char* text, int order,
                             unsigned char input = kInputPlain) {
        registry.Add(CommandRegistration{id, name, &Nothing, nullptr, kSnapInGeometryMode,
                                         &commandrules::MachiningOperation, input}
                         .InMenu({kJob, kPopup, text, order}));
    };
    // The last number is the menu order, and the ids do not follow it: Pocket has id 20093 and
    // order 20, Face mill id 20094 and order 0.
    milling(cmd::kFaceMill, "Face mill", "&Face mill", 0);
    milling(cmd::kSideMill, "Side mill", "&Side mill", 10);
    milling(cmd::kPocket, "Pocket", "&Pocket", 20);
    milling(cmd::kChamferMill, "Chamfer", "&Chamfer", 30);
    milling(cmd::kSlotMill, "Slot mill", "S&lot mill", 40);
    milling(cmd::kSideSlot, "Side slot", "Side s&lot", 50);
    milling(cmd::kTSlotMill, "T-slot mill", "&T-slot mill", 60);
    milling(cmd::kSpotface, "Spotface", "Sp&otface", 70);
    milling(cmd::kHelicalBoring, "Helical boring", "&Helical boring", 80);
    milling(cmd::kThreadMill, "Thread mill", "T&hread mill", 90);
    milling(cmd::kCylindricalInterpolation, "Cylindrical interpolation", "C&ylindrical interpolation", 100);
    // Under Engrave the W key starts a window selection.
    milling(cmd::kEngrave, "Engrave", "Engrave", 110, kInputWindowSelect);
}
