#pragma once
// The messages the import commands show for a failed import.
// DXF: -1 "Unable to read DXF file...". IGES: -1 "Unable to read IGES
// file...", 0 "File was not found". Other results show nothing.
void ReportDxfImportResult(int result);
void ReportIgesImportResult(int result);
