/*
 * Turns the result code of a DXF or IGES import into a message box, and stays silent for codes not
 * tested here.
 */
#include "curves/exchange/ExchangeMessages.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

void ReportDxfImportResult(int result)
{
    if (result == -1)
        platform::DoMessageBox(platform::LoadString(40089));
}

void ReportIgesImportResult(int result)
{
    if (result == -1)
        platform::DoMessageBox(platform::LoadString(40361));
    else if (result == 0)
        platform::DoMessageBox(platform::LoadString(40088));
}
