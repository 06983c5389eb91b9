// The post-processor file reader, over the post of the Fanuc lathe. A file
// that is refused leaves the post as it was; a file that is read is written
// again, and writing what that reads back must repeat the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/PostProcessor.h"
#include "platform/base/FileException.h"
#include "platform/base/AtomicFile.h"

namespace detail_postfile_fuzz {

// The bytes the writer gives for the post.
std::vector<unsigned char> Written(const ncgen::CPostProcessor& post, const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (post.WritePostFile(path) != 1 || platform::ReadWholeFile(path, bytes).Failed())
        std::abort();  // the scratch folder is always writable
    return bytes;
}

}  // namespace detail_postfile_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_postfile_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    const std::string work = (tavofuzz::Scratch() / "work").string();
    static const std::vector<unsigned char> fanuc = [&] {
        ncgen::CPostProcessor post;
        ncgen::SetFanucLathePost(post);
        return Written(post, work + "/fanuc.gpt");
    }();
    const std::string path = tavofuzz::WriteInputOrFolder("input.gpt", data, size);
    ncgen::CPostProcessor post;
    ncgen::SetFanucLathePost(post);
    if (post.ReadPostFile(path) != 1) {
        if (Written(post, work + "/kept.gpt") != fanuc)
            std::abort();  // a refused file changed the post
        return 0;
    }
    const std::vector<unsigned char> first = Written(post, work + "/first.gpt");
    ncgen::CPostProcessor again;
    if (again.ReadPostFile(work + "/first.gpt") != 1)
        std::abort();  // the writer's own file is refused
    if (Written(again, work + "/second.gpt") != first)
        std::abort();  // a written post does not read back as written
    return 0;
}
