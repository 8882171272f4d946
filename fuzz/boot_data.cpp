// "Boot.dat", the launch choices.
#include "system/boot_data.h"
#include "fuzz/record_target.h"

// The input is loaded as a Boot.dat by the shared record-file loader.
void FuzzOne(const uint8_t* data, size_t size) { FuzzRecordFile<cBootData>(data, size); }

std::vector<FuzzSeed> FuzzSeeds()
{
    // A default-constructed boot record is the only seed.
    cBootData boot;
    return {RecordSeed("Boot.dat", boot)};
}
