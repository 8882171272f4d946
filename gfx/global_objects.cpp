// The graphics library's objects that live for the whole run: built here by
// the static initialisers before WinMain runs, in this order (and the tables
// in the order of their members), and destroyed in the reverse order after it
// returns. The display comes first: the fonts of the tables leave its font
// list as they go. The program's own objects are built in
// app/global_objects.cpp.
#include "gfx/display.h"
#include "gfx/surface_tables.h"

DISPLAY Display;
SURFACETABLES SurfaceTables;
