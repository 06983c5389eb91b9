#pragma once
// The view's "End selection" action: the running command's completion.
class CTAVOView;

namespace drawcommands {

// The "End selection" action: the running command's completion, once.
void EndSelection(CTAVOView& view);

}  // namespace drawcommands
