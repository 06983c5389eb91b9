# Fails when the shell's sources name a command or a ui namespace that a
# subsystem owns, reach into the job's members instead of asking the job,
# or write the drawing's blank (the job shows the stock there). The shell asks the registry's services instead; its
# registration of the subsystems (commands::Registry in CommandTable.cpp)
# is the one place that calls into their ui namespaces and includes their
# registration headers. The list grows as commands leave the shell.
#
# With IDS_TOOL, a program printing the id of every command the subsystems
# register (one a line), the shell may not write any of them as a number
# either: a string id (LoadString(n)) is no command, and the wizard's page
# table, which sends its commands by id through the registry, is exempt
# (from the operation kinds' numbers too).
#
#   cmake -DSOURCE_DIR=<src/shell> [-DIDS_TOOL=<program>] -P CheckShellNames.cmake
cmake_policy(SET CMP0057 NEW)
set(forbidden
  "toollayoutsheetui::"
  "simulationui::"
  "cmd::kToolLayoutSheet([^A-Za-z0-9_]|$)"
  "cmd::kStartSimulation([^A-Za-z0-9_]|$)"
  "cmd::kMachine([^A-Za-z0-9_]|$)"
  "cmd::kEndSelection([^A-Za-z0-9_]|$)"
  "(^|[^A-Za-z0-9_])CMachLocationSheet([^A-Za-z0-9_]|$)"
  "#include \"documents/ui/ToolLayoutSheetUi.h\""
  "#include \"simulation/ui/SimulationCommandsUi.h\""
  "SetBlankContour"
  "(Job\\(\\)|[^A-Za-z0-9_]job|m_job)(\\.|->)m_[A-Za-z]")
# Nor does it ask an operation for its family or class: what a kind draws,
# asks and offers is on its descriptor, so the shell names no family
# accessor (As...()) and no operation class of the turning and hole
# libraries, and writes no operation kind as a number.
list(APPEND forbidden "(->|\\.)As[A-Z][A-Za-z]*\\(")
get_filename_component(machining "${SOURCE_DIR}/../machining" ABSOLUTE)
file(GLOB operationHeaders "${machining}/turning/CMach*.h" "${machining}/holes/CMach*.h")
if(NOT operationHeaders)
  message(FATAL_ERROR "No operation classes under '${machining}'.")
endif()
foreach(header IN LISTS operationHeaders)
  get_filename_component(class "${header}" NAME_WE)
  list(APPEND forbidden "(^|[^A-Za-z0-9_])${class}([^A-Za-z0-9_]|$)")
endforeach()
file(STRINGS "${machining}/framework/kinds/OperationKind.h" kindLines REGEX "= [0-9]+,")
string(REGEX MATCHALL "= [0-9]+" kindNumbers "${kindLines}")
string(REGEX REPLACE "= " "" kindNumbers "${kindNumbers}")
if(NOT kindNumbers)
  message(FATAL_ERROR "No operation kinds in '${machining}/framework/kinds/OperationKind.h'.")
endif()
set(registration "CommandTable.cpp$")
set(numbersExempt "/model/WizardFlow.cpp$")

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "No shell sources at '${SOURCE_DIR}'.")
endif()
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(breaches)

set(registered)
if(IDS_TOOL)
  execute_process(COMMAND "${IDS_TOOL}" OUTPUT_VARIABLE printed RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "'${IDS_TOOL}' could not list the registered commands: ${failed}")
  endif()
  string(REGEX MATCHALL "[0-9]+" registered "${printed}")
  if(NOT registered)
    message(FATAL_ERROR "'${IDS_TOOL}' listed no registered command.")
  endif()
endif()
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
  if(source MATCHES "${numbersExempt}")
    continue()
  endif()
  file(STRINGS "${source}" numbered REGEX "[0-9][0-9][0-9][0-9][0-9]")
  foreach(line IN LISTS numbered)
    string(REGEX REPLACE "LoadString\\([0-9]+\\)" "" plain "${line}")
    # Numbers standing alone, not the digits of a name or a hex number.
    string(REGEX MATCHALL "(^|[^0-9A-Za-z_.])[0-9]+" numbers "${plain}")
    foreach(number IN LISTS numbers)
      string(REGEX REPLACE "^[^0-9]" "" number "${number}")
      if(number IN_LIST registered OR number IN_LIST kindNumbers)
        list(APPEND breaches "${shown}: ${line}")
        break()
      endif()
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
list(LENGTH registered ids)
list(LENGTH operationHeaders classes)
message(STATUS "${count} shell sources name no subsystem's command or ui namespace (${ids} registered ids), "
               "no family accessor, none of ${classes} operation classes and no operation kind's number")
