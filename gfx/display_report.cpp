/*
 * Reads the DirectX diagnostics provider once and, with what the live Direct3D and DirectDraw
 * objects report, writes the display part of the report log. ReadDxDiagFacts gathers the DirectX
 * version and each display device's strings and flags into a DXDIAGFACTS. DxDiagFacts caches that
 * record, so ReadDxDiag can pay for the slow survey early and later readers share the result.
 * ReportDisplayInfo writes the mode, plus video memory and refresh rate when a DirectDraw object
 * exists. Under Direct3D it then calls ReportDxDiag, which adds texture memory and, per device,
 * the driver, capabilities and an optional format table from Display.lpDirect3D. GetVideoMemoryMB
 * and GetDDIVersion give single figures from the same sources.
 */
#include "gfx/display_report.h"

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>
// The diagnostics provider's class and interface ids are defined here: the
// import libraries do not carry them.
#include <initguid.h>
#include <dxdiag.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "system/com_ptr.h"
#include "gfx/d3d_backend.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"

namespace {

// The diagnostics provider's root container, or null.
// The provider must outlive the containers it gave: it is declared first.
cComPtr<IDxDiagContainer> OpenDxDiagRoot(cComPtr<IDxDiagProvider>& provider)
{
    // What a failed creation leaves in its out slot is not trusted.
    IDxDiagProvider* created = nullptr;
    // Any failure here leaves provider empty and returns an empty root, which every later Child
    // call turns into an empty child in turn.
    if (FAILED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                                reinterpret_cast<void**>(&created))))
        return {};
    provider = cComPtr<IDxDiagProvider>(created);
    DXDIAG_INIT_PARAMS params = {};
    params.dwSize = sizeof params;
    params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
    params.bAllowWHQLChecks = FALSE;
    params.pReserved = nullptr;
    cComPtr<IDxDiagContainer> root;
    // Initialize must succeed before GetRootContainer is asked; if either fails, the provider
    // stays in the caller's slot and is released with it.
    if (FAILED(provider->Initialize(&params)) || FAILED(provider->GetRootContainer(root.Put()))) return {};
    return root;
}

cComPtr<IDxDiagContainer> Child(const cComPtr<IDxDiagContainer>& parent, const wchar_t* name)
{
    cComPtr<IDxDiagContainer> child;
    // A null parent gives a null child, so a chain of Child calls stays empty past the first
    // failure and needs no test at each step.
    if (!parent || FAILED(parent->GetChildContainer(name, child.Put()))) return {};
    return child;
}

// A string property in the ANSI code page; false when absent, not a string, or empty.
bool StringProp(IDxDiagContainer* container, const wchar_t* name, char* out, int size)
{
    // Emptied first, so every early false leaves an empty string.
    out[0] = '\0';
    if (!container) return false;
    VARIANT value;
    VariantInit(&value);
    bool ok = false;
    if (SUCCEEDED(container->GetProp(name, &value)) && value.vt == VT_BSTR && value.bstrVal &&
        SysStringLen(value.bstrVal) > 0) {
        // With length -1 the count includes the terminating null, so a result above 1 means at
        // least one character came out; L"abc" gives 4. A text that does not fit in size bytes
        // makes the call return 0, so the property counts as absent.
        ok = WideCharToMultiByte(CP_ACP, 0, value.bstrVal, -1, out, size, nullptr, nullptr) > 1;
    }
    // Frees the BSTR the provider allocated; it is also harmless on the VT_EMPTY that VariantInit
    // left when GetProp failed.
    VariantClear(&value);
    return ok;
}

// A string property as the report writes it; empty when absent, not a string, or empty.
std::string ReportedString(IDxDiagContainer* container, const wchar_t* name)
{
    // 512 bytes bound each reported string, so a longer value is reported as empty.
    char text[512];
    return StringProp(container, name, text, sizeof text) ? text : "";
}

// A boolean property: 1 or 0, -1 when absent or not a boolean.
int ReportedBool(IDxDiagContainer* container, const wchar_t* name)
{
    VARIANT value;
    VariantInit(&value);
    int result = -1;
    // container is not tested for null: the only caller passes a device already checked non-null.
    // Any non-zero boolVal counts as 1.
    if (SUCCEEDED(container->GetProp(name, &value)) && value.vt == VT_BOOL) result = value.boolVal ? 1 : 0;
    VariantClear(&value);
    return result;
}

// What the report and the set-up take from the DirectX diagnostics. Asking
// the provider is slow (it surveys every device of the machine) and the
// answers do not change while the game runs, so they are read once.
struct DXDIAGDEVICE {
    // The position in the provider's enumeration, not in devices: entries that could not be read
    // leave gaps. WriteDisplayDevice uses it as the Direct3D adapter ordinal.
    DWORD index;  // in the provider's list of display devices
    std::string chipType, displayMemory, ddiVersion;
    // Each is 1, 0 or -1 as ReportedBool returns it; -1 makes WriteBool print nothing.
    int ddAcceleration, d3dAcceleration, agp;
};

struct DXDIAGFACTS {
    bool comReady = false;  // COM could be initialised for the provider
    std::string directXVersion;
    // Without an open root, ReportDxDiag writes nothing but still returns 1.
    bool rootRead = false;
    std::vector<DXDIAGDEVICE> devices;
    int firstDdiVersion = 0;  // the leading number of the first device's DDI version; 0 when unknown
};

DXDIAGFACTS ReadDxDiagFacts()
{
    DXDIAGFACTS facts;
    // On a failed CoInitialize (such as a thread already in another apartment mode) the facts keep
    // comReady false, which ReportDxDiag answers with 0. S_FALSE counts as success and is balanced
    // by the CoUninitialize below.
    if (FAILED(CoInitialize(nullptr))) return facts;
    facts.comReady = true;
    {
        // Every interface is released before COM is uninitialised.
        cComPtr<IDxDiagProvider> provider;
        const cComPtr<IDxDiagContainer> root = OpenDxDiagRoot(provider);
        if (root) {
            facts.rootRead = true;
            facts.directXVersion =
                ReportedString(Child(root, L"DxDiag_SystemInfo").Get(), L"szDirectXVersionLongEnglish");
        }
        // Child tolerates a null root, so a failed open leaves devices null and skips both reads
        // below.
        const cComPtr<IDxDiagContainer> devices = Child(root, L"DxDiag_DisplayDevices");
        DWORD count = 0;
        if (devices && SUCCEEDED(devices->GetNumberOfChildContainers(&count))) {
            for (DWORD i = 0; i < count; ++i) {
                wchar_t name[100];
                // A name that does not fit 100 wide characters fails here and that device is
                // skipped, while i still counts it.
                if (FAILED(devices->EnumChildContainerNames(i, name, 100))) continue;
                const cComPtr<IDxDiagContainer> device = Child(devices, name);
                if (!device) continue;
                facts.devices.push_back({i, ReportedString(device.Get(), L"szChipType"),
                                         ReportedString(device.Get(), L"szDisplayMemoryEnglish"),
                                         ReportedString(device.Get(), L"szDDIVersionEnglish"),
                                         ReportedBool(device.Get(), L"bDDAccelerationEnabled"),
                                         ReportedBool(device.Get(), L"b3DAccelerationEnabled"),
                                         ReportedBool(device.Get(), L"bAGPEnabled")});
            }
        }
        // The first device's DDI version is read again by enumeration position 0, with its own
        // 100-byte buffer, whether or not that device made it into devices.
        wchar_t name[100];
        if (devices && SUCCEEDED(devices->EnumChildContainerNames(0, name, 100))) {
            char text[100];
            if (StringProp(Child(devices, name).Get(), L"szDDIVersionEnglish", text, sizeof text))
                facts.firstDdiVersion = ParseLeadingInt(text);
        }
    }
    // Reached only after a successful CoInitialize, and only once the scope above has released
    // every interface.
    CoUninitialize();
    return facts;
}

// Read by the first thread that asks; any other that asks meanwhile waits
// for that reading and then shares it (the static's own initialisation).
const DXDIAGFACTS& DxDiagFacts()
{
    static const DXDIAGFACTS facts = ReadDxDiagFacts();
    return facts;
}

void WriteString(FILE* file, const std::string& text, const char* format)
{
    // An empty text, which is how every failed read is held, writes no line at all.
    if (!text.empty()) std::fprintf(file, format, text.c_str());
}

void WriteBool(FILE* file, int value, const char* label)
{
    // -1 (unknown) writes no line; any other non-zero value gets the first sign.
    if (value >= 0) std::fprintf(file, "%s : %s\n", label, value ? "○" : "×");
}

// Every field of the capability record in declaration order, integers in hex
// and floats as such, eight to a line.
void WriteCapsDump(FILE* file, const D3DCAPS9& c)
{
    struct FIELD {
        bool isFloat;
        DWORD bits;
        float value;
    };
    auto I = [](DWORD v) { return FIELD{false, v, 0.0f}; };
    auto F = [](float v) { return FIELD{true, 0, v}; };
    const FIELD fields[] = {
        I(c.DeviceType),
        I(c.AdapterOrdinal),
        I(c.Caps),
        I(c.Caps2),
        I(c.Caps3),
        I(c.PresentationIntervals),
        I(c.CursorCaps),
        I(c.DevCaps),
        I(c.PrimitiveMiscCaps),
        I(c.RasterCaps),
        I(c.ZCmpCaps),
        I(c.SrcBlendCaps),
        I(c.DestBlendCaps),
        I(c.AlphaCmpCaps),
        I(c.ShadeCaps),
        I(c.TextureCaps),
        I(c.TextureFilterCaps),
        I(c.CubeTextureFilterCaps),
        I(c.VolumeTextureFilterCaps),
        I(c.TextureAddressCaps),
        I(c.VolumeTextureAddressCaps),
        I(c.LineCaps),
        I(c.MaxTextureWidth),
        I(c.MaxTextureHeight),
        I(c.MaxVolumeExtent),
        I(c.MaxTextureRepeat),
        I(c.MaxTextureAspectRatio),
        I(c.MaxAnisotropy),
        F(c.MaxVertexW),
        F(c.GuardBandLeft),
        F(c.GuardBandTop),
        F(c.GuardBandRight),
        F(c.GuardBandBottom),
        F(c.ExtentsAdjust),
        I(c.StencilCaps),
        I(c.FVFCaps),
        I(c.TextureOpCaps),
        I(c.MaxTextureBlendStages),
        I(c.MaxSimultaneousTextures),
        I(c.VertexProcessingCaps),
        I(c.MaxActiveLights),
        I(c.MaxUserClipPlanes),
        I(c.MaxVertexBlendMatrices),
        I(c.MaxVertexBlendMatrixIndex),
        F(c.MaxPointSize),
        I(c.MaxPrimitiveCount),
        I(c.MaxVertexIndex),
        I(c.MaxStreams),
        I(c.MaxStreamStride),
        I(c.VertexShaderVersion),
        I(c.MaxVertexShaderConst),
        I(c.PixelShaderVersion),
        F(c.PixelShader1xMaxValue),
        I(c.DevCaps2),
        F(c.MaxNpatchTessellationLevel),
        I(c.Reserved5),
        I(c.MasterAdapterOrdinal),
        I(c.AdapterOrdinalInGroup),
        I(c.NumberOfAdaptersInGroup),
        I(c.DeclTypes),
        I(c.NumSimultaneousRTs),
        I(c.StretchRectFilterCaps),
        I(c.VS20Caps.Caps),
        I(c.VS20Caps.DynamicFlowControlDepth),
        I(c.VS20Caps.NumTemps),
        I(c.VS20Caps.StaticFlowControlDepth),
        I(c.PS20Caps.Caps),
        I(c.PS20Caps.DynamicFlowControlDepth),
        I(c.PS20Caps.NumTemps),
        I(c.PS20Caps.StaticFlowControlDepth),
        I(c.PS20Caps.NumInstructionSlots),
        I(c.VertexTextureFilterCaps),
        I(c.MaxVShaderInstructionsExecuted),
        I(c.MaxPShaderInstructionsExecuted),
        I(c.MaxVertexShader30InstructionSlots),
        I(c.MaxPixelShader30InstructionSlots),
    };
    const int count = sizeof fields / sizeof fields[0];
    for (int i = 0; i < count; ++i) {
        // A separator goes before every value but the first: a space within a line, or a line
        // break and tab before values 8, 16 and so on, so continuation lines are indented.
        if (i > 0) std::fputs(i % 8 == 0 ? "\n\t" : " ", file);
        if (fields[i].isFloat)
            std::fprintf(file, "%f", fields[i].value);
        else
            std::fprintf(file, "%08x", static_cast<unsigned>(fields[i].bits));
    }
    std::fputs("\n", file);
}

// Gives four distinct signs for CheckDeviceFormat's outcomes: success, not available, invalid
// call, and any other failure.
const char* FormatCheckSign(HRESULT hr)
{
    if (SUCCEEDED(hr)) return "○";
    if (hr == D3DERR_NOTAVAILABLE) return "×";
    if (hr == D3DERR_INVALIDCALL) return "？";
    return "－";
}

void WriteFormatTable(FILE* file, UINT adapter, D3DDEVTYPE type)
{
    D3DDISPLAYMODE mode = {};
    // The adapter's current mode format is used both as the adapter format and as the resource
    // format checked; without a mode nothing is written. Display.lpDirect3D is not tested here
    // because the only caller is already inside its own lpDirect3D test.
    if (FAILED(Display.lpDirect3D->GetAdapterDisplayMode(adapter, &mode))) return;
    static const struct {
        const char* label;
        DWORD usage;
    } rows[] = {
        {"AU", D3DUSAGE_AUTOGENMIPMAP}, {"DE", D3DUSAGE_DEPTHSTENCIL},
        {"DM", D3DUSAGE_DMAP},          {"DO", D3DUSAGE_DONOTCLIP},
        {"DY", D3DUSAGE_DYNAMIC},       {"NP", D3DUSAGE_NPATCHES},
        {"PO", D3DUSAGE_POINTS},        {"RT", D3DUSAGE_RTPATCHES},
        {"RE", D3DUSAGE_RENDERTARGET},  {"SO", D3DUSAGE_SOFTWAREPROCESSING},
        {"WR", D3DUSAGE_WRITEONLY},
    };
    for (const auto& row : rows) {
        HRESULT su =
            Display.lpDirect3D->CheckDeviceFormat(adapter, type, mode.Format, row.usage, D3DRTYPE_SURFACE, mode.Format);
        HRESULT te =
            Display.lpDirect3D->CheckDeviceFormat(adapter, type, mode.Format, row.usage, D3DRTYPE_TEXTURE, mode.Format);
        // One line per usage: the surface answer, then the texture answer, each labelled with the
        // row's two letters.
        std::fprintf(file, "%s-SU%s %s-TE%s \n", row.label, FormatCheckSign(su), row.label, FormatCheckSign(te));
    }
}

void WriteDisplayDevice(FILE* file, const DXDIAGDEVICE& device, int detail)
{
    const UINT index = device.index;
    std::fprintf(file, "---デバイス%d\n", static_cast<int>(index));
    WriteString(file, device.chipType, "Destination : %s\n");
    WriteString(file, device.displayMemory, "VRAM : %s\n");
    // Capabilities are asked for the device type the running Direct3D context uses, or HAL when no
    // context is up.
    const D3DDEVTYPE type = Display.lpDTCon ? Display.lpDTCon->nDeviceType : D3DDEVTYPE_HAL;
    // The diagnostics position is used as the adapter ordinal only when the Direct3D object has
    // that many adapters. Otherwise the driver, capability and format lines are left out.
    if (Display.lpDirect3D && index < Display.lpDirect3D->GetAdapterCount()) {
        D3DADAPTER_IDENTIFIER9 id = {};
        if (SUCCEEDED(Display.lpDirect3D->GetAdapterIdentifier(index, 0, &id))) {
            // DriverVersion packs four 16-bit parts, high to low. HighPart 0x00060014 and LowPart
            // 0x000A0B0C print 6.20.0010.2828.
            const DWORD high = static_cast<DWORD>(id.DriverVersion.HighPart);
            const DWORD low = id.DriverVersion.LowPart;
            std::fprintf(file, "Driver : %s %1d.%02d.%04d.%04d\n", id.Driver, HIWORD(high), LOWORD(high), HIWORD(low),
                         LOWORD(low));
        }
    }
    WriteString(file, device.ddiVersion, "DDI : %s\n");
    if (Display.lpDirect3D && index < Display.lpDirect3D->GetAdapterCount()) {
        D3DCAPS9 caps = {};
        if (SUCCEEDED(Display.lpDirect3D->GetDeviceCaps(index, type, &caps))) {
            std::fprintf(file, "TextureMaxSize : (%d,%d)\n", static_cast<int>(caps.MaxTextureWidth),
                         static_cast<int>(caps.MaxTextureHeight));
            std::fprintf(file, "TextureMaxBlend : (%d,%d)\n", static_cast<int>(caps.MaxTextureBlendStages),
                         static_cast<int>(caps.MaxSimultaneousTextures));
            // detail adds the full capability dump here and the format table below. The flag lines
            // after it print in either case, each only when its capability bit is set.
            if (detail) WriteCapsDump(file, caps);
            if (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD)
                std::fputs("D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n", file);
            if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) std::fputs("D3DPTEXTURECAPS_POW2\n", file);
            if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) std::fputs("D3DPTEXTURECAPS_SQUAREONLY\n", file);
            if (caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) std::fputs("D3DCAPS2_DYNAMICTEXTURES\n", file);
        }
        if (detail) WriteFormatTable(file, index, type);
    }
    WriteBool(file, device.ddAcceleration, "DirectDraw");
    WriteBool(file, device.d3dAcceleration, "Direct3D");
    WriteBool(file, device.agp, "AGP");
}

// Video memory in bytes, as DirectDraw counts it (0 and false when it cannot tell).
bool ReadVideoMemory(DWORD* total, DWORD* free)
{
    *total = *free = 0;
    // Both outputs are already 0 here, so without a DirectDraw object, or on failure, the caller
    // reads 0 and 0. Only video memory is asked for.
    DDSCAPS2 caps = {};
    caps.dwCaps = DDSCAPS_VIDEOMEMORY;
    return Display.lpDirectDraw && SUCCEEDED(Display.lpDirectDraw->GetAvailableVidMem(&caps, total, free));
}

}  // namespace

// Called for its effect alone: it fills the cached facts, so a later report or GetDDIVersion does
// not wait on the provider.
void ReadDxDiag() { DxDiagFacts(); }

int ReportDxDiag(FILE* file, int detail)
{
    const DXDIAGFACTS& facts = DxDiagFacts();
    // 0 only when COM could not be set up; a provider that failed to open still counts as a report
    // written.
    if (!facts.comReady) return 0;
    if (facts.rootRead) {
        WriteString(file, facts.directXVersion, "%s\n");
        // Use flushes the draw queue before the device is asked. The shift turns bytes into whole
        // megabytes: 268435456 >> 20 = 256. Without a device the line reads 0MB.
        std::fprintf(file, "TextureMem : %dMB\n",
                     static_cast<int>(Display.Device ? Display.Device.Use()->GetAvailableTextureMem() >> 20 : 0));
        for (const DXDIAGDEVICE& device : facts.devices) WriteDisplayDevice(file, device, detail);
    }
    return 1;
}

int ReportDisplayInfo(int detail)
{
    cReportLogBlock block;
    FILE* file = block.File();
    // Without a log file nothing is written and 0 is returned.
    if (!file) return 0;
    std::fputs(Display.bWindowMode ? "Mode : Window\n" : "Mode : Fullscreen\n", file);
    std::fprintf(file, "Bpp : %d\n", Display.nBpp);
    if (Display.lpDirectDraw) {
        DWORD total = 0, free = 0;
        ReadVideoMemory(&total, &free);
        std::fprintf(file, "VRAM Total : %.3fMB\n", total / 1048576.0);
        std::fprintf(file, "VRAM Free : %.3fMB\n", free / 1048576.0);
        DWORD frequency = 0;
        // The result is not checked: on failure frequency stays 0 and the line reads RR : 0.
        Display.lpDirectDraw->GetMonitorFrequency(&frequency);
        std::fprintf(file, "RR : %u\n", static_cast<unsigned>(frequency));
    }
    // The diagnostics section is written only under Direct3D, and its result is not used.
    if (Display.lpDTCon) ReportDxDiag(file, detail);
    return 1;
}

void GetVideoMemoryMB(int* total, int* free)
{
    // Division by 1048576 (2^20) truncates, so 100000000 bytes give 95 MB. Without DirectDraw both
    // come out 0.
    DWORD totalBytes = 0, freeBytes = 0;
    ReadVideoMemory(&totalBytes, &freeBytes);
    *total = static_cast<int>(totalBytes / 1048576);
    *free = static_cast<int>(freeBytes / 1048576);
}

int GetDDIVersion()
{
    const int version = DxDiagFacts().firstDdiVersion;
    // Anything not above 0, including the 0 kept when the version is unknown, is returned as
    // 99999. A test of the form version >= N therefore passes when the provider could not tell.
    return version > 0 ? version : 99999;
}
