#pragma once
// The shop document commands of the main view (time study sheet, tool list)
// and the reading of version 7.1 documents, with their update rule.
#include <string>
#include <vector>

class CTAVODoc;
class CTAVOView;
class CmdUI;
struct TimeStudyHeader;
struct UpdateUIContext;

namespace documentsglue {

void TimeStudySheet(CTAVOView& view);
void ToolList(CTAVOView& view);
void ReadVersion71File(CTAVOView& view);
// Disabled without a job or while the simulation runs.
void ShopDocument(const UpdateUIContext& c, CmdUI& ui);

TimeStudyHeader TimeStudyHeaderOf(CTAVODoc& doc);
// Reads a version 7.1 file into the document: an unreadable file changes
// nothing; a refused or damaged one leaves a new empty document; a read one
// stays untitled, so saving asks for a new name. 1 read. With a view, the
// file's view block is applied to it (and taken back from the profile when
// the read fails).
int ReadVersion71Into(CTAVODoc& doc, const std::string& path, CTAVOView* view = nullptr);

}  // namespace documentsglue
