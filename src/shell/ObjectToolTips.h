#pragma once
// The rules behind the main view's object tool tips and its pick filter,
// apart from the view so that tests reach them directly.
#include <string>
#include <vector>

#include "core/PointRecord.h"
#include "platform/ui/CommandRegistry.h"

class CEntityList;
class CTAVOView;
class CTavEntity;
struct CTooltipFormat;

namespace objecttips {

// The entity tip record: coordinate kind by the work set-up's diameter
// flag, the formats, the point, the pick distance, the layer's name and
// whether the entity is a line, an arc or a point.
void BuildEntityTipRecord(CTooltipFormat& record, CEntityList& drawing, const CTavEntity& entity,
                          const rxyzcoord_record& point, double pickDistance, int diameterValues);

// The text of the entity at the point, empty over an empty spot.
std::string EntityTipText(CEntityList& drawing, const rxyzcoord_record& point, double pickDistance,
                          int diameterValues);

// The pick filter of a command: entities of other types (mask not 0) and
// those its filter refuses leave the list; order kept.
void FilterPickedEntities(int mask, std::vector<CTavEntity*>& picked, commandregistry::PickFilter refuses,
                          CommandContext& context);

// The view answers its tool tip requests with the object under the cursor.
void InstallToolTips(CTAVOView& view);

}  // namespace objecttips
