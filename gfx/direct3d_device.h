#pragma once
// The Direct3D device and its one owner (Display.Device). Everything queued
// for the frame (draw_queue.h) must reach the device before anything else
// asked of it: a state, a draw, a resource made, a read-back, a present. So
// the device is reached only through Use, which flushes the draw queue first;
// nothing else hands the device out.
//
// Promises of this seam:
// - Use flushes the draw queue, then gives the device (null when there is
//   none). While the queue plays its entries out, the flush does nothing: what
//   an entry asks of the device comes in the queue's own order.
// - Whether a device is up (the conversion to bool), which device it is
//   (Identity) and whether it is lost (CooperativeLevel) touch neither the
//   queue nor the device's work: they may be asked in the middle of a frame
//   without ending it.
// - Create makes the device and Release lets it go; only the display's
//   set-up and take-down call them.
#include <windows.h>
#include <d3d9.h>

#include "system/com_ptr.h"

class cDirect3DDevice {
public:
    explicit operator bool() const { return static_cast<bool>(m_lpDevice); }
    // The device after everything queued has been drawn; null when there is none.
    IDirect3DDevice9* Use();
    // Which device is up, to tell one from another; not a way to reach it.
    const void* Identity() const { return m_lpDevice.Get(); }
    // TestCooperativeLevel: D3D_OK without a device.
    HRESULT CooperativeLevel() const;
    // IDirect3D9::CreateDevice into this owner; on failure it holds none.
    HRESULT Create(IDirect3D9* direct3D, UINT adapter, D3DDEVTYPE type, HWND window, DWORD behaviour,
                   D3DPRESENT_PARAMETERS* parameters);
    void Release() { m_lpDevice.Reset(); }

private:
    cComPtr<IDirect3DDevice9> m_lpDevice;
};
