// A custom object for the tests: writes one record of each kind the reader
// knows; it declines when the result path names "decline".
#include <cstdio>
#include <cstring>

extern "C" {

__attribute__((visibility("default"))) void TavoCustomObjectMarker() {}

__attribute__((visibility("default"))) const char* TavoCustomObjectDescription() { return "Test flange"; }

__attribute__((visibility("default"))) int GenerateGeometryData(const char* resultPath, short* declined) {
    if (std::strstr(resultPath, "decline") != nullptr) {
        *declined = -1;
        return 1;
    }
    std::FILE* f = std::fopen(resultPath, "w");
    if (f == nullptr) return 0;
    std::fprintf(f, "8\t 5.0\t 5.0\n");  // before any move: no line
    std::fprintf(f, "1\t 0.0\t 0.0\t 10.0\t 0.0\n");
    std::fprintf(f, "3\t 99.0\t 99.0\t 99.0\t 99.0\t 10.0\t 5.0\t 5.0\t 270.0\t 90.0\n");
    std::fprintf(f, "7\t 10.0\t 10.0\n");
    std::fprintf(f, "8\t 0.0\t 10.0\n");
    std::fprintf(f, "2\t 1.0\n");
    std::fclose(f);
    *declined = 0;
    return 1;
}
}
