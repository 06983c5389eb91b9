// A library that has a custom object's functions but not its marker. Its
// constructor leaves a file at $TAVO_TEST_UNMARKED_PROOF, which shows
// whether it was ever loaded.
#include <cstdio>
#include <cstdlib>

extern "C" {

__attribute__((constructor)) static void LeaveProof() {
    if (const char* path = std::getenv("TAVO_TEST_UNMARKED_PROOF")) {
        if (std::FILE* f = std::fopen(path, "w")) std::fclose(f);
    }
}

__attribute__((visibility("default"))) const char* TavoCustomObjectDescription() { return "Unmarked"; }

__attribute__((visibility("default"))) int GenerateGeometryData(const char*, short* declined) {
    *declined = -1;
    return 1;
}
}
