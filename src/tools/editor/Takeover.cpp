/*
 * Runs a takeover as a session. Begin claims the program-wide library slot, opens the old database
 * and copies work materials and surface finishes; a failure of one of these copies is reported but
 * does not stop the session. TakeOverNext then copies one library per call and returns 0 unless
 * Begin succeeded. End releases the context, the old database and the slot.
 */
#include "tools/editor/Takeover.h"

#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/services/Database.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/database/WpMaterialTable.h"
#include "tools/editor/LibraryCopy.h"
#include "tools/editor/SurfaceFinishTakeover.h"

#include <filesystem>

namespace detail_Takeover {
constexpr unsigned kFileNotFound = 40441;
constexpr unsigned kWorkMaterials = 40367;
constexpr unsigned kBusy = 40905;
constexpr unsigned kSurfaceFinishMM = 40534;
constexpr unsigned kSurfaceFinishInch = 40535;
}  // namespace detail_Takeover

namespace tooleditor {

std::string OldDatabasePath(const std::string& folder)
{
    std::string path = folder;
    // Either separator at the end is kept: "data" and "data/" both give "data/Duze.mdb".
    if (path.empty() || (path.back() != '/' && path.back() != '\\'))
        path += '/';
    return path + "Duze.mdb";
}

TakeoverSession::TakeoverSession(platform::Database* db, tooldb::ToolDbProgress* progress)
    : db_(db), progress_(progress)
{
}

TakeoverSession::~TakeoverSession() { End(); }

int TakeoverSession::Begin(const std::string& oldDatabasePath)
{
    namespace d = detail_Takeover;
    End();
    // With an error code exists does not throw; a path that cannot be examined counts as missing.
    std::error_code ec;
    if (!std::filesystem::exists(oldDatabasePath, ec)) {
        platform::DoMessageBox(platform::FormatC(platform::LoadString(d::kFileNotFound).c_str(), oldDatabasePath.c_str()));
        return 0;
    }
    if (!ExclusiveLibraryWork::TryBegin()) {
        platform::DoMessageBox(platform::LoadString(d::kBusy));
        return 0;
    }
    // Set before the open, so that End gives the slot back when the open fails.
    active_ = true;
    old_ = std::make_unique<platform::Database>();
    if (tooldb::OldDbCopyContext::OpenOldDatabase(oldDatabasePath, *old_) != 1) {
        platform::DoMessageBox(old_->LastError(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        End();
        return 0;
    }
    context_ = std::make_unique<tooldb::OldDbCopyContext>(*old_, progress_);
    context_->FreeCopyIdMaps();
    context_->workMaterials.Clear();
    {
        CWpMaterialTable materials(db_);
        if (materials.CopyFromOldDatabase(*context_) != 1)
            platform::DoMessageBox(platform::LoadString(d::kWorkMaterials));
    }
    if (UpdateSurfaceFinishMMFromOld(*context_, db_) != 1)
        platform::DoMessageBox(platform::LoadString(d::kSurfaceFinishMM));
    if (UpdateSurfaceFinishInchFromOld(*context_, db_) != 1)
        platform::DoMessageBox(platform::LoadString(d::kSurfaceFinishInch));
    context_->readListFlag = true;
    return 1;
}

int TakeoverSession::TakeOverNext(tooldb::OldLibraryChooser& chooser)
{
    if (!active_ || !context_)
        return 0;
    std::string oldName, targetName;
    long oldId = 0, targetId = -1;
    int mode = 0;
    // Without a target the user is asked for the old manufacturer again; only declining that
    // choice ends the session.
    for (;;) {
        {
            CToolMfrTable table(db_);
            if (!table.SelectOldManufacturer(*context_, chooser, oldName, oldId)) {
                End();
                return 0;
            }
        }
        CToolMfrTable table(db_);
        if (table.SelectTargetLibrary(oldName, chooser, targetName, targetId, mode))
            break;
    }
    if (onCopyStart)
        onCopyStart(oldName, targetName, mode);
    CToolMfrTable table(db_);
    // targetId_ is updated only after a successful copy, so a failed one leaves the last target as
    // it was.
    long target = targetId;
    const bool copied = table.CopyOldLibrary(*context_, mode, oldId, target, targetName) == 1;
    if (onCopyEnd)
        onCopyEnd(copied);
    if (!copied)
        return -1;
    targetId_ = target;
    return 1;
}

void TakeoverSession::End()
{
    // The context was built on the old database, so it goes first. Each step tests its own state,
    // which makes a repeated End harmless.
    context_.reset();
    if (old_) {
        old_->Close();
        old_.reset();
    }
    if (active_) {
        active_ = false;
        ExclusiveLibraryWork::End();
    }
}

}  // namespace tooleditor
