#include "machining/framework/ui/MillingCommandsUi.h"

#include "machining/framework/ui/MachiningCommandIds.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_millingcommandsui {

void Nothing(CommandContext&) {}

}  // namespace detail_millingcommandsui

void millingui::RegisterMillingCommands(CommandRegistry& registry)
{
    using namespace detail_millingcommandsui;
    constexpr unsigned kJob = menuplace::kJobMenu;
    constexpr const char* kPopup = "&Machining/&Milling";
    registry.AddMenuEntry({kJob, "&Machining", "&Milling", 10});
    const auto milling = [&](int id, const char* name, int order, unsigned char input = kInputPlain) {
        registry.Add(CommandRegistration{id, name, &Nothing, nullptr, kSnapInGeometryMode,
                                         &commandrules::MachiningOperation, input}
                         .InMenu({kJob, kPopup, name, order}));
    };
    milling(cmd::kFaceMill, "Face mill", 0);
    milling(cmd::kSideMill, "Side mill", 10);
    milling(cmd::kPocket, "Pocket", 20);
    milling(cmd::kChamferMill, "Chamfer", 30);
    milling(cmd::kSlotMill, "Slot mill", 40);
    milling(cmd::kSideSlot, "Side slot", 50);
    milling(cmd::kTSlotMill, "T-slot mill", 60);
    milling(cmd::kSpotface, "Spotface", 70);
    milling(cmd::kHelicalBoring, "Helical boring", 80);
    milling(cmd::kThreadMill, "Thread mill", 90);
    milling(cmd::kCylindricalInterpolation, "Cylindrical interpolation", 100);
    // Under Engrave the W key starts a window selection.
    milling(cmd::kEngrave, "Engrave", 110, kInputWindowSelect);
}
