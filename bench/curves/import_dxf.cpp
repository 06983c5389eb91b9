// A whole process that imports one DXF file into a drawing and nothing else,
// so that its time, page faults and peak memory can be measured from outside
// (bench_curves' BM_DxfImportProcess). --alone reads a large file without
// the reader ahead, on one thread.
//
//   import_dxf FILE [--contours] [--alone]
#include "curves/exchange/CDxfReader.h"
#include "geometry/drawing/CEntityList.h"

#include "common/ProcessRun.h"

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    bool contours = false;
    bool alone = false;
    bool known = argc >= 2;
    for (int i = 2; i < argc; ++i) {
        contours = contours || std::strcmp(argv[i], "--contours") == 0;
        alone = alone || std::strcmp(argv[i], "--alone") == 0;
        known = known && (std::strcmp(argv[i], "--contours") == 0 || std::strcmp(argv[i], "--alone") == 0);
    }
    if (!known) {
        std::fprintf(stderr, "usage: import_dxf FILE [--contours] [--alone]\n");
        return 2;
    }
    auto list = std::make_unique<CEntityList>();
    list->ResetLayers();
    CDxfReader reader;
    reader.SetDrawing(list.get());
    reader.SetOptions(0, contours ? 1 : 0, 1);
    if (alone)
        reader.SetReadAheadFrom(static_cast<std::size_t>(-1));
    if (reader.ReadFile(argv[1], nullptr, 0) != 1)
        return 1;
    std::printf("created %d, read ahead %d\n", reader.GetSummary().Created(), reader.GetReadAheadCount());
    benchprocess::PrintPeakMemory();
    // The drawing dies with the process, as when the program ends.
    list.release();
    return 0;
}
