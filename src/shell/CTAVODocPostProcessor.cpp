// The document's post-processor: the machine's post-processor file read
// into it. The machine file may also be a machine data file (".tfg") that
// only the interpreter reads; the post-processor then stays as it is.
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"

namespace detail_CTAVODocPostProcessor {

bool IsPostProcessorFile(const std::string& name)
{
    std::string extension = std::filesystem::path(name).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".gpt";
}

}  // namespace detail_CTAVODocPostProcessor

std::string CTAVODoc::GetPostProcessorPath() const
{
    std::string folder;
    if (m_strPostprocessor.empty() || !platform::GetAppDirectory(folder))
        return std::string();
    return (std::filesystem::path(folder) / m_strPostprocessor).string();
}

int CTAVODoc::LoadPostProcessor(int showMessages)
{
    if (!detail_CTAVODocPostProcessor::IsPostProcessorFile(m_strPostprocessor))
        return 0;
    const std::string path = GetPostProcessorPath();
    std::error_code ec;
    if (path.empty() || (!showMessages && !std::filesystem::is_regular_file(path, ec)))
        return 0;
    return m_PostProcessor.ReadPostFile(path);
}
