#pragma once
// The connection to the tool database TAVO.mdb. A missing database is
// created when the caller's decision says so; every failure to open is
// reported with one message.
#include "platform/base/Question.h"
#include "platform/services/Database.h"

#include <string>

class CToolDatabase {
public:
    CToolDatabase() = default;
    ~CToolDatabase() { CloseToolDatabase(); }
    CToolDatabase(const CToolDatabase&) = delete;
    CToolDatabase& operator=(const CToolDatabase&) = delete;

    // Full path of TAVO.mdb.
    static std::string GetDatabasePath();
    // The open connection, or null after a reported failure. A missing
    // database is created only when create answers Yes to 40104 (naming the
    // path); without create it is not, and the result is null.
    platform::Database* OpenToolDatabase(const platform::Decision& create = {});
    // The first half of the open, without the connection: whether the file
    // is there, made first when it is missing and create answers Yes to
    // 40104. The password is checked only by the open.
    static bool MakeToolDatabaseIfMissing(const platform::Decision& create);
    void CloseToolDatabase() { db_.Close(); }
    bool IsOpen() const { return db_.IsOpen(); }
    platform::Database& database() { return db_; }

private:
    platform::Database db_;
};
