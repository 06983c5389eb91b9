#pragma once
// What a machine's file is, told by its extension (case ignored): a
// post-processor file (".gpt") generates NC programs; a machine data file
// (".tfg" for lathes, ".mfg" for mills) only serves the interpreter. Every
// place that must tell them apart asks here, so they never disagree.
#include <string>

namespace ncgen {

enum class MachineFileKind { PostProcessor, MachineData, Unknown };

MachineFileKind MachineFileKindOf(const std::string& fileName);

}  // namespace ncgen
