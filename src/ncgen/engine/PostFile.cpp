// Reading and writing the machine's post-processor file (.gpt).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ncgen/engine/PostProcessor.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileException.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace ncgen {

namespace detail_PostFile {

// Reads the file's bytes in order; every read is checked against what is left.
class Cursor {
public:
    explicit Cursor(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
    bool Take(unsigned char* out, std::size_t n) {
        if (n > bytes_.size() - at_) return false;
        if (n) std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool Skip(std::size_t n) {
        if (n > bytes_.size() - at_) return false;
        at_ += n;
        return true;
    }
    bool I32(std::int32_t& v) {
        unsigned char b[4];
        if (!Take(b, 4)) return false;
        v = GetI32(b);
        return true;
    }
    bool F64(double& v) {
        unsigned char b[8];
        if (!Take(b, 8)) return false;
        v = GetF64(b);
        return true;
    }
    // A counted text: its length must be non-negative and within the bytes left.
    bool Counted(std::string& utf8) {
        std::int32_t n = 0;
        if (!I32(n) || n < 0 || static_cast<std::size_t>(n) > bytes_.size() - at_) return false;
        std::string raw(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<std::size_t>(n));
        at_ += static_cast<std::size_t>(n);
        utf8 = platform::Cp1252ToUtf8(raw);
        return true;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    const std::vector<unsigned char>& bytes_;
    std::size_t at_ = 0;
};

struct Parsed {
    PostData post;
    std::vector<std::unique_ptr<CMiscFunction>> misc;
    std::vector<std::unique_ptr<WorkCoordCode>> coords;
};

bool ReadSectionA(Cursor& in, const PostData& previous, PostData& post) {
    unsigned char* a = post.a.data();
    if (!in.Take(a, 4)) return false;
    const std::int32_t version = GetI32(a);
    if (version >= 13) return in.Take(a + 4, gpt::kSectionASize - 4);
    // Older layouts: two int16 stand in place of the arc radius characters,
    // and (11 and lower) 8 bytes in place of the spindle speed table; the
    // fields those files do not hold keep the values they had.
    if (!in.Take(a + 4, gpt::kArcCharSmall - 4) || !in.Skip(4)) return false;
    post.a[gpt::kArcCharSmall] = previous.a[gpt::kArcCharSmall];
    post.a[gpt::kArcCharLarge] = previous.a[gpt::kArcCharLarge];
    const int afterArc = gpt::kArcCharLarge + 1;
    if (version == 12) return in.Take(a + afterArc, gpt::kSectionASize - afterArc);
    const int tableEnd = gpt::kSpeedTable + 8 * gpt::kMaxSpeedEntries;
    if (!in.Take(a + afterArc, gpt::kSpeedTable - afterArc) || !in.Skip(8)) return false;
    std::memcpy(a + gpt::kSpeedTable, previous.a.data() + gpt::kSpeedTable, tableEnd - gpt::kSpeedTable);
    return in.Take(a + tableEnd, gpt::kSectionASize - tableEnd);
}

// The layouts this program knows are numbered from 1; a version word that
// is no small number marks bytes that are no post-processor file.
constexpr std::int32_t kLowestVersion = 1;
constexpr std::int32_t kHighestVersion = 99;
// Sections A and C take 108 KB; the lists of a real machine a few KB more.
constexpr std::uint64_t kMaxPostFileBytes = 16ull * 1024 * 1024;

bool KnownVersion(std::int32_t version) { return version >= kLowestVersion && version <= kHighestVersion; }

bool ReadMiscFunctions(Cursor& in, std::vector<std::unique_ptr<CMiscFunction>>& list) {
    std::int32_t count = 0;
    // Each entry takes at least 24 bytes, so a count beyond that is no count.
    if (!in.I32(count) || count < 0 || static_cast<std::size_t>(count) > in.Left() / 24) return false;
    std::vector<std::pair<int, std::string>> defaults;
    int code = 1;
    for (unsigned id = 53000; id <= 53035; ++id) {
        if (id == 53005 || id == 53009 || id == 53010 || id == 53011 || id == 53015 || id == 53016 ||
            id == 53020)
            continue;
        defaults.emplace_back(code++, platform::LoadString(id));
    }
    for (std::int32_t i = 0; i < count; ++i) {
        auto f = std::make_unique<CMiscFunction>();
        if (!in.I32(f->m_nKind) || !in.F64(f->m_dTime) || !in.I32(f->m_nCodeNumber) ||
            !in.Counted(f->m_strName) || !in.Counted(f->m_strCode))
            return false;
        // A kind is standard (0) or machine-dependent (1); a time is seconds.
        if ((f->m_nKind != 0 && f->m_nKind != 1) || !std::isfinite(f->m_dTime) || f->m_dTime < 0.0) return false;
        for (const auto& d : defaults)
            if (d.first == f->m_nCodeNumber) {
                f->m_strName = d.second;
                break;
            }
        list.push_back(std::move(f));
    }
    return true;
}

bool ReadSectionC(Cursor& in, std::int32_t version, PostData& post) {
    unsigned char* c = post.c.data();
    if (version > 10) return in.Take(c, gpt::kSectionCSize);
    const int boringShortEnd = gpt::kCycleSetOffset[gpt::kSetBoring] + gpt::kBoringShortSize;
    const int boringEnd = gpt::kCycleSetOffset[gpt::kSetBoring] + gpt::kCycleSetSize[gpt::kSetBoring];
    return in.Take(c, boringShortEnd) && in.Take(c + boringEnd, gpt::kSectionCSize - boringEnd);
}

bool ReadWorkCoords(Cursor& in, std::vector<std::unique_ptr<WorkCoordCode>>& list) {
    std::int32_t count = 0;
    if (!in.I32(count) || count < 0 || static_cast<std::size_t>(count) > in.Left() / 8) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        auto w = std::make_unique<WorkCoordCode>();
        if (!in.I32(w->m_nNumber) || !in.Counted(w->m_strText)) return false;
        list.push_back(std::move(w));
    }
    return true;
}

// A fixed text field holds its end mark within the field.
bool Ended(const unsigned char* field, std::size_t size) { return std::memchr(field, 0, size) != nullptr; }

bool TextsEnded(const PostData& post) {
    for (int at : {gpt::kProgramStartText, gpt::kProgramEndText, gpt::kSubStartText, gpt::kSubEndText})
        if (!Ended(post.a.data() + at, 80)) return false;
    for (int i = 0; i < gpt::kTemplateCount; ++i)
        if (!Ended(post.c.data() + i * gpt::kTemplateSize, gpt::kTemplateSize)) return false;
    return true;
}

// The whole file, section by section: every count and length fits what is
// left, the fixed texts are ended, and no byte is left over.
bool ParsePostFile(Cursor& in, const PostData& previous, Parsed& fresh) {
    return ReadSectionA(in, previous, fresh.post) && KnownVersion(fresh.post.I32(gpt::kVersion)) &&
           ReadMiscFunctions(in, fresh.misc) && ReadSectionC(in, fresh.post.I32(gpt::kVersion), fresh.post) &&
           ReadWorkCoords(in, fresh.coords) && in.I32(fresh.post.sectionE) && in.Left() == 0 &&
           TextsEnded(fresh.post);
}

void PutCounted(std::vector<unsigned char>& out, const std::string& utf8) {
    const std::string raw = platform::Utf8ToCp1252(utf8);
    unsigned char b[4];
    PutI32(b, static_cast<std::int32_t>(raw.size()));
    out.insert(out.end(), b, b + 4);
    out.insert(out.end(), raw.begin(), raw.end());
}

void PutInt(std::vector<unsigned char>& out, std::int32_t v) {
    unsigned char b[4];
    PutI32(b, v);
    out.insert(out.end(), b, b + 4);
}

std::string WithPath(unsigned id, const std::string& path) {
    std::string text = platform::LoadString(id);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path);
    return text;
}

}  // namespace detail_PostFile

int CPostProcessor::ReadPostFile(const std::string& path) {
    using namespace detail_PostFile;
    std::vector<unsigned char> bytes;
    const platform::FileException error = platform::ReadWholeFile(path, bytes, kMaxPostFileBytes);
    const auto warn = [&path](unsigned id) {
        platform::DoMessageBox(WithPath(id, path), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    };
    if (error.cause == platform::FileException::fileNotFound || error.cause == platform::FileException::badPath)
        return warn(40441);
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    return ReadPostBytes(bytes, path);
}

int CPostProcessor::ReadPostBytes(const std::vector<unsigned char>& bytes, const std::string& path) {
    using namespace detail_PostFile;
    const auto warn = [&path](unsigned id) {
        platform::DoMessageBox(WithPath(id, path), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    };
    if (bytes.empty()) return warn(46204);
    // Read into fresh objects: the post-processor in use changes only when
    // the whole file is one.
    Cursor in(bytes);
    Parsed fresh;
    if (!ParsePostFile(in, m_post, fresh)) return warn(46203);
    m_post = fresh.post;
    m_miscFunctions = std::move(fresh.misc);
    m_workCoords = std::move(fresh.coords);
    m_sysVars.clear();
    BuildSysVarTable();
    return 1;
}

int CPostProcessor::WritePostFile(const std::string& path) const {
    const std::vector<unsigned char> out = PostBytes();
    platform::FileException error = platform::WriteFileAtomically(path, out.data(), out.size());
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    return 1;
}

std::vector<unsigned char> CPostProcessor::PostBytes() const {
    using namespace detail_PostFile;
    std::vector<unsigned char> out;
    // Room for the fixed sections and the usual lists at once: the file is
    // not copied again as it grows.
    out.reserve(m_post.a.size() + m_post.c.size() + 64 * (m_miscFunctions.size() + m_workCoords.size()) + 16);
    out.assign(m_post.a.begin(), m_post.a.end());
    // The layout written is always the current one, so an older file's
    // version number would misdescribe it.
    if (GetI32(out.data()) < gpt::kCurrentVersion) PutI32(out.data(), gpt::kCurrentVersion);
    PutInt(out, static_cast<std::int32_t>(m_miscFunctions.size()));
    for (const auto& f : m_miscFunctions) {
        PutInt(out, f->m_nKind);
        unsigned char d[8];
        PutF64(d, f->m_dTime);
        out.insert(out.end(), d, d + 8);
        PutInt(out, f->m_nCodeNumber);
        PutCounted(out, f->m_strName);
        PutCounted(out, f->m_strCode);
    }
    out.insert(out.end(), m_post.c.begin(), m_post.c.end());
    PutInt(out, static_cast<std::int32_t>(m_workCoords.size()));
    for (const auto& w : m_workCoords) {
        PutInt(out, w->m_nNumber);
        PutCounted(out, w->m_strText);
    }
    PutInt(out, m_post.sectionE);
    return out;
}

}  // namespace ncgen
