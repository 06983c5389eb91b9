#pragma once
// File/Read version 7.1 file: a document of the old version read into the
// document, as Open reads a job.
#include <string>

class CTAVODoc;
class CTAVOView;

namespace version71file {

void ReadVersion71File(CTAVOView& view);
// Reads a version 7.1 file into the document: an unreadable file changes
// nothing; a refused or damaged one leaves a new empty document; a read one
// stays untitled, so saving asks for a new name. 1 read. With a view, the
// file's view block is applied to it (and taken back from the profile when
// the read fails).
int ReadVersion71Into(CTAVODoc& doc, const std::string& path, CTAVOView* view = nullptr);

}  // namespace version71file
