/*
 * Holds the installed legacy reader and the old-version flag, both process-wide. A Serialize asks
 * HandOverToLegacyReader first and, on true, must read nothing itself.
 */
#include "geometry/entities/CLegacyEntityReader.h"

#include "platform/base/Archive.h"
#include "platform/base/ErrorLog.h"

namespace detail_legacyreader {
CLegacyEntityReader* g_reader = nullptr;
int g_oldVersion = 0;
}  // namespace detail_legacyreader

CLegacyEntityReader* GetLegacyEntityReader()
{
    return detail_legacyreader::g_reader;
}

void SetLegacyEntityReader(CLegacyEntityReader* reader)
{
    detail_legacyreader::g_reader = reader;
}

int GetOldVersionFlag()
{
    return detail_legacyreader::g_oldVersion;
}

bool HandOverToLegacyReader(platform::Archive& ar)
{
    if (!ar.IsLoading() || detail_legacyreader::g_oldVersion != 1)
        return false;
    // The result is still true after this error, so the caller does not go on to read old bytes in
    // the current layout.
    if (!detail_legacyreader::g_reader) {
        WRITE_ERROR_LOG("old document record met without a legacy reader");
        ar.SetError(platform::Archive::badSchema);
    }
    return true;
}

COldVersionReadScope::COldVersionReadScope() : previous_(detail_legacyreader::g_oldVersion)
{
    detail_legacyreader::g_oldVersion = 1;
}

COldVersionReadScope::~COldVersionReadScope()
{
    detail_legacyreader::g_oldVersion = previous_;
}
