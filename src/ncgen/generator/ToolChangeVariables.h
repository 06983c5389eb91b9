#pragma once
// The post-processor's tool variables at a tool change. The generator sets
// them at an operation's tool change and at a tool record of the toolpath,
// the script object when a script selects a tool: all three must leave the
// same words behind, so they share this one function.
class CToolData;

namespace ncgen {

class CPostProcessor;

// Sets the tool number, identifier, spindle direction, offset numbers,
// coolant and cutting-edge angle of the tool; numeric words keep their
// integer and their value alike, as the word rules read either.
void SetToolChangeVariables(CPostProcessor& post, const CToolData& tool);

}  // namespace ncgen
