/*
 * Creates and frees the two back-end contexts that Display owns, keeping each view (lpDTCon,
 * lpDDCon) equal to its owner's pointer. A Delete nulls the view before freeing the object.
 */
#include "gfx/display_context.h"

#include <memory>

#include "gfx/d3d_backend.h"
#include "gfx/ddraw_backend.h"

DISPLAY::DISPLAY() = default;
DISPLAY::~DISPLAY() = default;

DTCONTEXT* CreateDTContext()
{
    Display.DTContext = std::make_unique<DTCONTEXT>();
    return Display.lpDTCon = Display.DTContext.get();
}

DDCONTEXT* CreateDDContext()
{
    Display.DDContext = std::make_unique<DDCONTEXT>();
    return Display.lpDDCon = Display.DDContext.get();
}

void DeleteDTContext()
{
    Display.lpDTCon = nullptr;
    Display.DTContext.reset();
}

void DeleteDDContext()
{
    Display.lpDDCon = nullptr;
    Display.DDContext.reset();
}
