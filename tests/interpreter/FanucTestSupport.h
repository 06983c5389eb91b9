#pragma once
// What the interpreter tests share: machine data files made on the fly, the
// plug-in path and small runners.
#include "common/TestSupport.h"
#include "interpreter/FanucTrace.h"

#include <string>

namespace fanuctest {

// Writes the default lathe or mill machine data into `folder` and returns its path.
std::string WriteMachineData(const tavotest::TempDir& folder, bool lathe);
// The plug-in of this build.
std::string PluginPath();
// Writes `program` into `folder`/name and returns the path.
std::string WriteProgram(const tavotest::TempDir& folder, const std::string& program,
                         const std::string& name = "NCFile.sim");

// The records every NCProgram.sim of the default machine data starts with,
// up to and including the start of the tool section (trace form).
std::string Header();
// Count of lines of `trace` that start with `prefix`.
int CountLines(const std::string& trace, const std::string& prefix);

}  // namespace fanuctest
