#pragma once
// Columns of a list view that share its width by fixed per cents, taken
// from the list as it is laid out and again whenever it changes size (the
// width a list has before it is shown is not the one the user sees).
#include <vector>

class QTreeWidget;

namespace platform {

// Column k takes percents[k] of the list's client width (whole pixels).
void KeepColumnShares(QTreeWidget& list, std::vector<int> percents);

}  // namespace platform
