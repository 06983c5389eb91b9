#pragma once
// The connection to the tool database TAVO.mdb. Opening offers to create a
// missing database; every failure to open is reported with one message.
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
    // The open connection, or null after a reported failure (or when the
    // user declines to create a missing database).
    platform::Database* OpenToolDatabase();
    void CloseToolDatabase() { db_.Close(); }
    bool IsOpen() const { return db_.IsOpen(); }
    platform::Database& database() { return db_; }

private:
    platform::Database db_;
};
