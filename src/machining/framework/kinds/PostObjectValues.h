#pragma once
// What an operation hands the post scripts when they ask for it: the
// script object its kind fills ("DrillObject") and the values by property
// name. Kinds the scripts have no object for hand nothing.
#include <utility>
#include <vector>

struct PostObjectValues {
    const char* object = nullptr;
    std::vector<std::pair<const char*, double>> values;
};
