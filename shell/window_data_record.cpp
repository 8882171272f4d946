// The placement record itself, apart from the desktop it is clamped to.
#include <algorithm>

#include "system/client_size.h"
#include "shell/window_data.h"

namespace {

int32_t SizeOrDefault(int32_t stored, int largest, int fallback)
{
    return stored > 0 && stored <= largest ? stored : fallback;
}

}  // namespace

void cWindowData::RegisterFields(int)
{
    ClearFieldTables();
    RegisterInt(&m_nX);
    RegisterInt(&m_nY);
    RegisterInt(&m_nWidth);
    RegisterInt(&m_nHeight);
    RegisterInt(&m_bMaximized);
}

bool cWindowData::Load(cDataReader& in)
{
    const bool ok = cDataRecord::Load(in);
    Clamp();
    return ok;
}

void cWindowData::ClampTo(int fullWidth, int fullHeight, int desktopWidth, int desktopHeight)
{
    m_nX = std::clamp<int32_t>(m_nX, 0, std::max(fullWidth, 0));
    m_nY = std::clamp<int32_t>(m_nY, 0, std::max(fullHeight, 0));
    // A size from a damaged file (none, or more than the desktop can hold)
    // would leave no window or one that dwarfs every monitor; any other is
    // the player's own, a window stretched over two monitors among them.
    m_nWidth = SizeOrDefault(m_nWidth, desktopWidth, MAIN_CLIENT_WIDTH);
    m_nHeight = SizeOrDefault(m_nHeight, desktopHeight, MAIN_CLIENT_HEIGHT);
}

void cWindowData::Set(int x, int y, int width, int height, int maximized)
{
    m_nX = x;
    m_nY = y;
    m_nWidth = width;
    m_nHeight = height;
    m_bMaximized = maximized;
}
