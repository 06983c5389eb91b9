#pragma once
// The table creators of TAVO.mdb, one per tool and cutting-parameter table:
// each makes its table, with the columns in their order, on an open
// database. 1 made, 0 after a reported fault of the store (for instance a
// table of that name already there).
namespace platform {
class Database;
}

#define TAVO_TOOLDB_CREATOR(Table) int Create##Table(platform::Database& db);
#include "tools/database/ToolDbCreatorList.h"
#undef TAVO_TOOLDB_CREATOR
