# Fails when the shell's sources name a command or a ui namespace that a
# subsystem owns. The shell asks the registry's services instead; its
# registration of the subsystems (commands::Registry in CommandTable.cpp)
# is the one place that calls into their ui namespaces and includes their
# registration headers. The list grows as commands leave the shell.
#
#   cmake -DSOURCE_DIR=<src/shell> -P CheckShellNames.cmake
set(forbidden
  "toollayoutsheetui::"
  "simulationui::"
  "cmd::kToolLayoutSheet([^A-Za-z0-9_]|$)"
  "cmd::kStartSimulation([^A-Za-z0-9_]|$)"
  "cmd::kMachine([^A-Za-z0-9_]|$)"
  "#include \"documents/ui/ToolLayoutSheetUi.h\""
  "#include \"simulation/ui/SimulationCommandsUi.h\"")
set(registration "CommandTable.cpp$")

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "No shell sources at '${SOURCE_DIR}'.")
endif()
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(breaches)
foreach(source IN LISTS sources)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
  foreach(pattern IN LISTS forbidden)
    file(STRINGS "${source}" found REGEX "${pattern}")
    foreach(line IN LISTS found)
      # The registration calls each subsystem's Register...(registry).
      if(source MATCHES "${registration}" AND (line MATCHES "^#include " OR line MATCHES "::Register[A-Za-z0-9]*\\("))
        continue()
      endif()
      list(APPEND breaches "${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "No shell source was checked.")
endif()
if(breaches)
  string(REPLACE ";" "\n  " text "${breaches}")
  message(FATAL_ERROR "The shell names what a subsystem owns:\n  ${text}")
endif()
message(STATUS "${count} shell sources name no subsystem's command or ui namespace")
