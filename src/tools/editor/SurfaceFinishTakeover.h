#pragma once
// The surface finish tables of an old-layout database taken over into the
// tool database: the old [SurfaceFinishMM] and [SurfaceFinishInch] rows
// replace the rows of SurfaceFinishMMTbl and SurfaceFinishINCHTbl, each
// table in one transaction, so a failure leaves the current rows as they
// were.
namespace platform {
class Database;
}
namespace tooldb {
class OldDbCopyContext;
}

namespace tooleditor {

// 1 taken over; 0 when the old table cannot be read or the new one not
// written (nothing changed). `db`: the tool database (null: TAVO.mdb).
int UpdateSurfaceFinishMMFromOld(const tooldb::OldDbCopyContext& context, platform::Database* db = nullptr);
int UpdateSurfaceFinishInchFromOld(const tooldb::OldDbCopyContext& context, platform::Database* db = nullptr);

}  // namespace tooleditor
