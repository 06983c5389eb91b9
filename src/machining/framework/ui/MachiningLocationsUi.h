#pragma once
// 'Machining location' on the job of a command context: the sheet on the
// work set-up, the point picking it may end for, and what its changes mean
// for the operations (deleted locations leave them, new default locations
// join them on the user's word, the single motions follow the new places).
#include <functional>

class CLocationPointPicking;
class CommandContext;

namespace machininglocationsui {

// Runs the sheet on the context's work set-up; 1 when OK or Cancel ended it
// with the locations changed, 0 otherwise, and 0 when it ended for point
// picking: then `picking` (null: no picking, the sheet just ends) collects
// the points, and the sheet runs again on its local page with them while
// `stillOpen` answers true (the context's view and job are those it was
// opened on); a run that changes the locations then moves the single
// motions and redraws.
int Edit(CommandContext& context, CLocationPointPicking* picking, std::function<bool()> stillOpen);

}  // namespace machininglocationsui
