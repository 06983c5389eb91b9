// The post-processor file reader, over the post of the Fanuc lathe. A file
// that is refused leaves the post as it was; a file that is read gives bytes
// to write, and what those read back must give the same bytes again. The
// bytes are read as the file's would be (ReadPostFile reads the whole file
// and hands them on); only the folder input goes through a path, so that
// the search costs no file writes and reads. The Fanuc post is set up once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/PostProcessor.h"

namespace detail_postfile_fuzz {

// The Fanuc lathe's post as it reads back from its file, set up once; each
// input is read over it. A refused input leaves it as it was (that is
// checked), a read one is followed by reading the Fanuc post's bytes back, so
// every input meets the same post. (Reading names the standard codes in the
// program's words, so the post is taken as read, not as first built.)
ncgen::CPostProcessor& FanucPost()
{
    static ncgen::CPostProcessor post;
    static const bool made = [] {
        ncgen::SetFanucLathePost(post);
        return post.ReadPostBytes(post.PostBytes(), "fanuc.gpt") == 1;
    }();
    if (!made)
        std::abort();  // the Fanuc post's own file is refused
    return post;
}

}  // namespace detail_postfile_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    ncgen::CPostProcessor& post = detail_postfile_fuzz::FanucPost();
    static const std::vector<unsigned char> fanuc = post.PostBytes();
    const int read = tavofuzz::IsFolderInput(data, size)
                         ? post.ReadPostFile(tavofuzz::WriteInputOrFolder("input.gpt", data, size))
                         : post.ReadPostBytes(tavofuzz::Bytes(data, size), "input.gpt");
    if (read != 1) {
        if (post.PostBytes() != fanuc)
            std::abort();  // a refused file changed the post
        return 0;
    }
    const std::vector<unsigned char> first = post.PostBytes();
    if (post.ReadPostBytes(fanuc, "fanuc.gpt") != 1 || post.PostBytes() != fanuc)
        std::abort();  // the Fanuc post's bytes do not read back as written
    ncgen::CPostProcessor again;
    if (again.ReadPostBytes(first, "first.gpt") != 1)
        std::abort();  // the writer's own bytes are refused
    if (again.PostBytes() != first)
        std::abort();  // a written post does not read back as written
    return 0;
}
