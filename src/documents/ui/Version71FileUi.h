#pragma once
// File > Read version 7.1 file: a document of the old version read into
// the open job, as Open reads a job.
#include <string>

class CommandContext;
class CommandRegistry;

namespace version71fileui {

void RegisterVersion71FileCommand(CommandRegistry& registry);

// Reads a version 7.1 file into the context's job: an unreadable file
// changes nothing; a refused or damaged one leaves a new empty document; a
// read one stays untitled, so saving asks for a new name. Read or refused,
// the document ends without a change mark (the old file is still there,
// nothing is lost): the next New or Open asks nothing. The file's view
// block is applied to the main view (and taken back from the profile when
// the read fails). 1 read.
int ReadVersion71Into(CommandContext& context, const std::string& path);

}  // namespace version71fileui
