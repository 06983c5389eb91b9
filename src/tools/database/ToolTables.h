/*
 * Gives each tool class code from 1 to 28 a class of its own over CToolTable. The classes add no
 * state and no behaviour; they only fix the code handed to the base constructor.
 */
#pragma once
// The accessor of each tool table by its own name; each is the generic tool
// table accessor for its tool class code.
#include "tools/database/ToolTable.h"

// The constructor is explicit so that a Database pointer doesn't turn into an accessor unasked.
// The macro is undefined again at the end and doesn't reach the files that include this one.
#define TAVO_TOOL_TABLE_ACCESSOR(Name, code)                                          \
    class Name : public CToolTable {                                                  \
    public:                                                                           \
        explicit Name(platform::Database* db = nullptr) : CToolTable(code, db) {}     \
    };

// The code decides, not the name: CBoreTable has code 7, which is MillBoreTbl in ToolTableInfo.
// The compiler doesn't notice a wrong or repeated code.
TAVO_TOOL_TABLE_ACCESSOR(CCenterDrillTable, 1)
TAVO_TOOL_TABLE_ACCESSOR(CDrillTable, 2)
TAVO_TOOL_TABLE_ACCESSOR(CReamerTable, 3)
TAVO_TOOL_TABLE_ACCESSOR(CTapTable, 4)
TAVO_TOOL_TABLE_ACCESSOR(CHolemillTable, 5)
TAVO_TOOL_TABLE_ACCESSOR(CTrepanningTable, 6)
TAVO_TOOL_TABLE_ACCESSOR(CBoreTable, 7)
TAVO_TOOL_TABLE_ACCESSOR(CCountersinkTable, 8)
TAVO_TOOL_TABLE_ACCESSOR(CCounterboreTable, 9)
TAVO_TOOL_TABLE_ACCESSOR(CCombinationTable, 10)
TAVO_TOOL_TABLE_ACCESSOR(CFacemillTable, 11)
TAVO_TOOL_TABLE_ACCESSOR(CSideAndFacemillTable, 12)
TAVO_TOOL_TABLE_ACCESSOR(CEndMillTable, 13)
TAVO_TOOL_TABLE_ACCESSOR(CBallnoseEndmillTable, 14)
TAVO_TOOL_TABLE_ACCESSOR(CRoundedEndmillTable, 15)
TAVO_TOOL_TABLE_ACCESSOR(CTSlotmillTable, 16)
TAVO_TOOL_TABLE_ACCESSOR(CThreadmillTable, 17)
TAVO_TOOL_TABLE_ACCESSOR(CChamferMillTable, 18)
TAVO_TOOL_TABLE_ACCESSOR(CDovetailTable, 19)
TAVO_TOOL_TABLE_ACCESSOR(CExtZezaTable, 20)
TAVO_TOOL_TABLE_ACCESSOR(CIntZezaTable, 21)
TAVO_TOOL_TABLE_ACCESSOR(CBackBoreTable, 22)
TAVO_TOOL_TABLE_ACCESSOR(CFaceGrvTable, 23)
TAVO_TOOL_TABLE_ACCESSOR(CExtGrvTable, 24)
TAVO_TOOL_TABLE_ACCESSOR(CIntGrvTable, 25)
TAVO_TOOL_TABLE_ACCESSOR(CExtThdTable, 26)
TAVO_TOOL_TABLE_ACCESSOR(CIntThdTable, 27)
TAVO_TOOL_TABLE_ACCESSOR(CFormTable, 28)

#undef TAVO_TOOL_TABLE_ACCESSOR
