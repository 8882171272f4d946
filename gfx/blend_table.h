#pragma once
// The 8-bit mixing table: what stands in for colour arithmetic in palette
// mode. Entry a x 256 + b is the palette index of the half-and-half mix of
// palette colours a and b; the file supplies every entry.
#include <windows.h>

constexpr int kBlendTableSize = 256 * 256;

// The table in use is the display's (Display.BlendTable).

// Reads a whole table from the file into table. Under Direct3D: true at once,
// the table untouched (there is no palette mode). Otherwise false when the
// file does not open (the caller reports it); a file of fewer than 65,536
// bytes fills the table as far as it goes, leaves the rest as it was and
// still gives true, after a report-log line.
bool DDLoadBlendTable(BYTE* table, const char* fileName);
