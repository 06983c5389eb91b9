#pragma once
// Fresh memory that is about to be written whole (a window's backing store,
// a frame read back from the renderer): its pages are made present in one
// call instead of one page fault at a time. Each fault is a trap into the
// kernel, and on a virtual machine under load one costs tens of
// microseconds: a maximised window's backing store is over a thousand of
// them. The bytes do not change; memory that cannot be prepared so (an
// older kernel, a read-only mapping) is simply left to fault as before.
#include <cstddef>

namespace platform {

// Makes the pages under [begin, begin + bytes) present and writable; false
// when the system did not do it (nothing is changed then).
bool MakePagesPresent(const void* begin, std::size_t bytes);

}  // namespace platform
