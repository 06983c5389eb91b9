/*
 * Turns an entity list into the bytes of a DXF file. The text is built in memory as UTF-8 with LF
 * line ends, then converted as a whole to the code page the header names. From there it either
 * goes to an open stream as it is, or gets CR LF line ends and replaces a file on disk.
 */
#include "curves/exchange/DxfExport.h"

#include "curves/exchange/ExchangeNumbers.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavEntity.h"
#include "platform/base/AtomicFile.h"

#include <cstdlib>

namespace detail_dxfExport {

// The code page tells other programs how to read the texts and names.
const char kHeaderMillimetres[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
    "  9\n$LUNITS\n 70\n     1\n  0\nENDSEC\n";
const char kHeaderInches[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
    "  9\n$LUNITS\n 70\n     2\n  0\nENDSEC\n";
// Ends with an open 0 code line, whose value is the first entity's name. Each record must leave
// such a line open in turn, since kEnd starts with ENDSEC as its value.
const char kEntitiesStart[] = "  0\nSECTION\n  2\nENTITIES\n  0\n";
const char kEnd[] = "ENDSEC\n  0\nEOF\n";

void Put(std::FILE* file, const char* text)
{
    std::fputs(text, file);
}

std::string WithCrLf(const char* data, std::size_t size)
{
    std::string out;
    // An eighth more is a guess at the line count; shorter lines only cost a reallocation.
    out.reserve(size + size / 8);
    for (std::size_t i = 0; i < size; ++i) {
        // Expects bare LF: "A\nB\n" grows from 4 bytes to 6, and a CR already there would be
        // doubled.
        if (data[i] == '\n')
            out += '\r';
        out += data[i];
    }
    return out;
}

}  // namespace detail_dxfExport

std::string DxfLayerName(const std::string& name)
{
    std::string out(name);
    for (char& c : out) {
        if (c == ' ' || c == '\r' || c == '\n')
            c = '_';
    }
    return out;
}

namespace detail_dxfExport {

// The file's text with line ends as LF, in UTF-8 as the entities write it.
void WriteUtf8(CEntityList& list, std::FILE* file, int documentUnits)
{
    Put(file, documentUnits == 0 ? kHeaderMillimetres : kHeaderInches);
    Put(file, kEntitiesStart);
    for (const auto& entity : list.Entities()) {
        if (!entity || entity->IsDeleted())
            continue;
        const int layerId = entity->GetLayerId();
        // Layer id 0 counts as no layer; an entity without a layer is left out of the file.
        const CLayer* layer = layerId == 0 ? nullptr : list.GetLayer(layerId);
        if (layer == nullptr)
            continue;
        entity->WriteDxf(file, DxfLayerName(layer->GetName()));
    }
    Put(file, kEnd);
}

// The file's text in the code page its header declares.
std::string FormatAnsi(CEntityList& list, int documentUnits)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    if (memory == nullptr)
        return std::string();
    WriteUtf8(list, memory, documentUnits);
    // Closing comes first: only a flush or close makes buffer and size valid. The buffer is then
    // ours to free.
    std::fclose(memory);
    std::string text = ExchangeUtf8ToDxfText(std::string_view(buffer, size));
    std::free(buffer);
    return text;
}

}  // namespace detail_dxfExport

int WriteDxf(CEntityList& list, std::FILE* file, int documentUnits)
{
    const std::string text = detail_dxfExport::FormatAnsi(list, documentUnits);
    std::fwrite(text.data(), 1, text.size(), file);
    return 1;
}

std::string FormatDxfFile(CEntityList& list, int documentUnits)
{
    const std::string text = detail_dxfExport::FormatAnsi(list, documentUnits);
    return detail_dxfExport::WithCrLf(text.data(), text.size());
}

int ExportDxfFile(CEntityList& list, const std::string& path, int documentUnits)
{
    const std::string bytes = FormatDxfFile(list, documentUnits);
    const platform::FileException failure = platform::WriteFileAtomically(path, bytes);
    if (failure.Failed()) {
        platform::ShowFileException(failure);
        return 0;
    }
    return 1;
}
