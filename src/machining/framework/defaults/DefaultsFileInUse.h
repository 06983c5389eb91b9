#pragma once
// The defaults file a job reads its defaults from and writes them back to,
// as the Save and Load defaults commands reach it: the job's own name, not
// owned here.
#include <string>

struct DefaultsFileInUse {
    std::string* name = nullptr;
};
