#pragma once
// The DXF export: the drawing as a DXF text file of release R12 with a
// HEADER section (version, code page and units) and an ENTITIES section, in
// which each live entity writes its own record under its layer's name. No
// TABLES or BLOCKS section is written. Texts and names are written in the
// declared code page, Windows-1252, with every character outside it as
// \U+XXXX, so that other programs read them as they were meant.
#include <cstdio>
#include <string>

class CEntityList;

// Writes the drawing to an open stream, line ends as LF. Document units:
// 0 millimetres, any other value inches. Returns 1.
int WriteDxf(CEntityList& list, std::FILE* file, int documentUnits);
// The whole file as WriteDxf writes it, with CR LF line ends.
std::string FormatDxfFile(CEntityList& list, int documentUnits);
// Writes the file at the path: the bytes go to a temporary file in the same
// folder that then replaces the target. 1 on success; 0 when the file could
// not be written (the cause has been shown).
int ExportDxfFile(CEntityList& list, const std::string& path, int documentUnits);
// The layer name an entity record carries: blanks become underscores, and
// so do line ends, which would break the record.
std::string DxfLayerName(const std::string& name);
