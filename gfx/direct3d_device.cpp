/*
 * Wraps the Direct3D 9 device. Use flushes the draw queue before returning the raw device, so
 * direct device calls come after the draws already queued.
 */
#include "gfx/direct3d_device.h"

#include "gfx/draw_queue.h"

IDirect3DDevice9* cDirect3DDevice::Use()
{
    if (cDrawQueue* queue = DTDrawQueue()) queue->Flush();
    return m_lpDevice.Get();
}

// With no device, D3D_OK is reported.
HRESULT cDirect3DDevice::CooperativeLevel() const { return m_lpDevice ? m_lpDevice->TestCooperativeLevel() : D3D_OK; }

HRESULT cDirect3DDevice::Create(IDirect3D9* direct3D, UINT adapter, D3DDEVTYPE type, HWND window, DWORD behaviour,
                                D3DPRESENT_PARAMETERS* parameters)
{
    const HRESULT hr = direct3D->CreateDevice(adapter, type, window, behaviour, parameters, m_lpDevice.Put());
    if (FAILED(hr)) m_lpDevice.Abandon();
    return hr;
}
