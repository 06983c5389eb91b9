// A whole process that tokenizes one DXF file and builds nothing: the file
// mapped, its lines walked in pairs, each group code read as a number and
// each coordinate or real value parsed, every other value only looked at.
// It is the bare tokenizer an import of the same file is measured against.
//
//   walk_dxf FILE
#include "curves/exchange/CExchangeText.h"
#include "curves/exchange/ExchangeNumbers.h"

#include "common/ProcessRun.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: walk_dxf FILE\n");
        return 2;
    }
    CExchangeText text;
    if (text.Load(argv[1]).Failed())
        return 1;
    std::size_t groups = 0;
    std::size_t textBytes = 0;
    double sum = 0.0;
    for (std::size_t at = 0; !text.AtEnd(at); ++groups) {
        const int code = ExchangeParseInt(text.NextLine(at));
        const std::string_view value = text.NextLine(at);
        double real = 0.0;
        if (code >= 10 && code < 60 && ExchangeParseReal(value, real))
            sum += real;
        else
            textBytes += value.size();
    }
    std::printf("groups %zu text bytes %zu sum %g\n", groups, textBytes, sum);
    benchprocess::PrintPeakMemory();
    return 0;
}
