// libFuzzer's entry into a target.
#include "fuzz/fuzz_target.h"
#include "tools/native_wiring.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Wires the native build once, before any input runs.
    WireNativeBuild();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Always returns 0, so libFuzzer keeps every input eligible for the corpus.
    FuzzOne(data, size);
    return 0;
}
