/*
 * Gives a table accessor its working parts: it takes or opens a connection, opens one recordset on
 * it, and walks, adds, edits and deletes rows through that recordset. First and Next choose the
 * current row, and the edit and delete methods act on it. AddRow and EditCurrent share WriteRow,
 * while InTransaction groups steps on the same connection. The recordset has to be closed before
 * the connection it was opened on.
 */
#include "tools/database/ToolDbAccessor.h"

#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "tools/database/ToolDatabase.h"
#include "tools/database/ToolDbText.h"

namespace tooldb {

ToolDbAccessor::ToolDbAccessor(const std::string& table, const std::string& sort, platform::Database* db,
                               unsigned openFailedMessage, const platform::DbFilter& filter)
    : table_(table), sort_(sort), openFailedMessage_(openFailedMessage), db_(db)
{
    // own_ is set only when no connection was handed in, so it also marks who closes it. If
    // opening fails, rs_ stays null and HasRecordset answers false.
    if (!db_) {
        own_ = std::make_unique<CToolDatabase>();
        db_ = own_->OpenToolDatabase();
        if (!db_)
            return;
    }
    rs_ = std::make_unique<platform::Recordset>(*db_);
    OpenRecordset(filter);
}

ToolDbAccessor::~ToolDbAccessor()
{
    CloseRecordset();
    if (own_)
        own_->CloseToolDatabase();
}

int ToolDbAccessor::OpenRecordset(const platform::DbFilter& filter)
{
    if (!rs_)
        return 0;
    if (rs_->Open(table_, sort_, filter) != platform::DB_OK) {
        open_ = false;
        ReportStoreError(rs_->LastError());
        if (openFailedMessage_)
            ShowMessage(openFailedMessage_);
        return 0;
    }
    open_ = true;
    return 1;
}

// Drops the object as well as closing it, so a later OpenRecordset returns 0 without a message.
int ToolDbAccessor::CloseRecordset()
{
    if (rs_)
        rs_->Close();
    rs_.reset();
    open_ = false;
    return 1;
}

bool ToolDbAccessor::HasRecordset() const
{
    return rs_ && open_;
}

bool ToolDbAccessor::First()
{
    if (!HasRecordset() || rs_->IsEmpty())
        return false;
    rs_->MoveFirst();
    return !rs_->IsEOF();
}

bool ToolDbAccessor::Next()
{
    if (!HasRecordset())
        return false;
    rs_->MoveNext();
    return !rs_->IsEOF();
}

bool ToolDbAccessor::AtEnd() const
{
    return !HasRecordset() || rs_->IsEOF();
}

bool ToolDbAccessor::CanUpdate() const
{
    return HasRecordset() && rs_->CanUpdate();
}

int ToolDbAccessor::AddRow(const std::function<void(platform::Recordset&)>& fill, const std::string& idColumn,
                           long& newId)
{
    if (WriteRow(&platform::Recordset::AddNew, fill) != 1)
        return 0;
    // The id can be read here because WriteRow made the new row current. After a failure, or with
    // an empty idColumn, the caller's newId stays as it was.
    if (!idColumn.empty())
        newId = static_cast<long>(rs_->GetLong(idColumn));
    return 1;
}

int ToolDbAccessor::EditCurrent(const std::function<void(platform::Recordset&)>& fill)
{
    return WriteRow(&platform::Recordset::Edit, fill);
}

int ToolDbAccessor::WriteRow(int (platform::Recordset::*begin)(),
                             const std::function<void(platform::Recordset&)>& fill)
{
    // Cleared first, so that LastRowRefused does not answer from an earlier write when CanUpdate
    // ends this one.
    lastWriteStatus_ = platform::DB_OK;
    if (!CanUpdate())
        return 0;
    if ((lastWriteStatus_ = ((*rs_).*begin)()) != platform::DB_OK) {
        ReportStoreError(rs_->LastError());
        return 0;
    }
    fill(*rs_);
    if ((lastWriteStatus_ = rs_->Update()) != platform::DB_OK) {
        // The error is read before CancelUpdate, so that call cannot replace it.
        ReportStoreError(rs_->LastError());
        rs_->CancelUpdate();
        return 0;
    }
    rs_->MoveLastModified();
    return 1;
}

int ToolDbAccessor::DeleteCurrent()
{
    if (!CanUpdate())
        return 0;
    if (rs_->Delete() != platform::DB_OK) {
        ReportStoreError(rs_->LastError());
        return 0;
    }
    return 1;
}

int ToolDbAccessor::InTransaction(const std::function<int()>& steps)
{
    platform::DbTransaction transaction(*db_);
    if (!transaction.Begun()) {
        ReportStoreError(db_->LastError());
        return 0;
    }
    if (steps() != 1)
        return 0;  // rolled back
    if (transaction.Commit() != platform::DB_OK) {
        ReportStoreError(db_->LastError());
        return 0;
    }
    return 1;
}

int ToolDbAccessor::DeleteCurrentWith(const std::function<int()>& deleteDependentRows)
{
    // The && keeps deleteDependentRows from running when the row itself was not deleted. A failure
    // in either half gives 0, which makes InTransaction roll back both.
    return InTransaction([&] { return DeleteCurrent() == 1 && deleteDependentRows() == 1 ? 1 : 0; });
}

int ToolDbAccessor::DeleteMatching(const std::function<bool(platform::Recordset&)>& match)
{
    if (!HasRecordset())
        return 1;
    // Next also runs after a deletion, so the walk relies on the recordset keeping its place at
    // the deleted row until then.
    for (bool more = First(); more; more = Next()) {
        if (match(*rs_) && CanUpdate() && DeleteCurrent() == 0)
            return 0;
    }
    return 1;
}

bool ToolDbAccessor::FindFirst(const std::function<bool(platform::Recordset&)>& match)
{
    for (bool more = First(); more; more = Next())
        if (match(*rs_))
            return true;
    return false;
}

}  // namespace tooldb
