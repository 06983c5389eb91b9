// A whole process that imports one DXF file into a drawing and nothing else,
// so that its time, page faults and peak memory can be measured from outside
// (bench_curves' BM_DxfImportProcess).
//
//   import_dxf FILE [--contours]
#include "curves/exchange/CDxfReader.h"
#include "geometry/drawing/CEntityList.h"

#include "common/ProcessRun.h"

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--contours") != 0)) {
        std::fprintf(stderr, "usage: import_dxf FILE [--contours]\n");
        return 2;
    }
    auto list = std::make_unique<CEntityList>();
    list->ResetLayers();
    CDxfReader reader;
    reader.SetDrawing(list.get());
    reader.SetOptions(0, argc == 3 ? 1 : 0, 1);
    if (reader.ReadFile(argv[1], nullptr, 0) != 1)
        return 1;
    std::printf("created %d\n", reader.GetSummary().Created());
    benchprocess::PrintPeakMemory();
    // The drawing dies with the process, as when the program ends.
    list.release();
    return 0;
}
