/*
 * Reads the head of a job file for the preview. The leading kind word decides whether the rest can
 * be read; the set-up, machining locations and drawing then come from the same archive in that
 * order. The text fields are filled as soon as the set-up is read, so damage further on does not
 * cost them.
 */
#include "shell/model/DocumentPreview.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"

namespace detail_documentpreview {

constexpr unsigned kOldProgramKind = 10;

std::string LowerExtension(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

bool Accepted(unsigned kind) { return (kind >= 1 && kind <= 4) || (kind >= 11 && kind <= 14); }

}  // namespace detail_documentpreview

bool docpreview::IsPreviewedExtension(const std::string& path)
{
    const std::string ext = detail_documentpreview::LowerExtension(path);
    return ext == ".tvt" || ext == ".tav";
}

unsigned docpreview::ReadPreview(const std::string& path, CEntityList& drawing, PreviewFields& fields)
{
    using namespace detail_documentpreview;
    drawing.DeleteAll();
    auto ar = platform::Archive::OpenForLoading(path);
    if (!ar || ar->Failed())
        return 0;
    const unsigned kind = ar->ReadUInt32();
    if (ar->Failed() || !Accepted(kind)) {
        const bool oldProgram = LowerExtension(path) == ".tav" && !ar->Failed() && kind == kOldProgramKind;
        return oldProgram ? MSG_OLD_VERSION : MSG_BAD_FORMAT;
    }
    // Kinds 11 to 14 carry a version word after the kind; kinds 1 to 4 have none and pass -1.
    const int version = kind > 10 ? ar->ReadInt32() : -1;
    CWorkSetUp setUp;
    setUp.SerializeWithVersion(*ar, &version);
    if (ar->Failed())
        return 0;
    fields.partName = setUp.m_strPartName;
    fields.partNumber = setUp.m_strPartNumber;
    fields.remarks = setUp.m_strRemarks;
    // Has to be read, though not shown, because the drawing follows it in the archive.
    setUp.m_machiningLocations.Serialize(*ar);
    // A damaged drawing shows what could be read of it.
    if (ar->Ok())
        drawing.Serialize(*ar);
    return 0;
}
