#ifdef _WIN32

#include "core/host/win/AudioEndpoint.h"

#include <endpointvolume.h>
#include <mmdeviceapi.h>
#include <objbase.h>
#include <windows.h>

namespace kv::win {

namespace {

// IAudioMeterInformation, declared here under our own name: mingw-w64's endpointvolume.h
// only forward-declares it. Same vtable order and IID as the system's.
struct MeterInformation : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetPeakValue(float* peak) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMeteringChannelCount(UINT* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChannelsPeakValues(UINT32 count, float* peaks) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryHardwareSupport(DWORD* mask) = 0;
};
constexpr GUID kMeterInformationId{0xC02216F6, 0x8C67, 0x4B5B, {0x9D, 0x00, 0xD0, 0x08, 0xE7, 0x3E, 0x00, 0x64}};

template <class T>
struct Released {
    T* p = nullptr;
    ~Released()
    {
        if (p)
            p->Release();
    }
};

// COM for this call only; a thread that has it already keeps its own.
struct ComScope {
    HRESULT hr;
    ComScope() : hr(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(hr))
            CoUninitialize();
    }
};

HRESULT activate(const wchar_t* deviceId, REFIID iid, void** out)
{
    Released<IMMDeviceEnumerator> enumerator;
    HRESULT hr = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                  reinterpret_cast<void**>(&enumerator.p));
    if (FAILED(hr))
        return hr;
    Released<IMMDevice> device;
    if (deviceId && deviceId[0])
        hr = enumerator.p->GetDevice(deviceId, &device.p);
    else
        hr = enumerator.p->GetDefaultAudioEndpoint(eCapture, eConsole, &device.p);
    if (FAILED(hr))
        return hr;
    return device.p->Activate(iid, CLSCTX_ALL, nullptr, out);
}

bool fail(HRESULT hr, long* out)
{
    if (out)
        *out = long(hr);
    return false;
}

}  // namespace

bool setCaptureLevel(const wchar_t* deviceId, float level, long* hresult)
{
    ComScope com;
    if (FAILED(com.hr) && com.hr != RPC_E_CHANGED_MODE)
        return fail(com.hr, hresult);
    Released<IAudioEndpointVolume> volume;
    HRESULT hr = activate(deviceId, __uuidof(IAudioEndpointVolume), reinterpret_cast<void**>(&volume.p));
    if (FAILED(hr))
        return fail(hr, hresult);
    if (level < 0.0f)
        level = 0.0f;
    if (level > 1.0f)
        level = 1.0f;
    hr = volume.p->SetMasterVolumeLevelScalar(level, nullptr);
    return SUCCEEDED(hr) || fail(hr, hresult);
}

bool captureLevel(const wchar_t* deviceId, float* level, long* hresult)
{
    ComScope com;
    if (FAILED(com.hr) && com.hr != RPC_E_CHANGED_MODE)
        return fail(com.hr, hresult);
    Released<IAudioEndpointVolume> volume;
    HRESULT hr = activate(deviceId, __uuidof(IAudioEndpointVolume), reinterpret_cast<void**>(&volume.p));
    if (FAILED(hr))
        return fail(hr, hresult);
    hr = volume.p->GetMasterVolumeLevelScalar(level);
    return SUCCEEDED(hr) || fail(hr, hresult);
}

bool capturePeak(const wchar_t* deviceId, float* peak, long* hresult)
{
    ComScope com;
    if (FAILED(com.hr) && com.hr != RPC_E_CHANGED_MODE)
        return fail(com.hr, hresult);
    Released<MeterInformation> meter;
    HRESULT hr = activate(deviceId, kMeterInformationId, reinterpret_cast<void**>(&meter.p));
    if (FAILED(hr))
        return fail(hr, hresult);
    hr = meter.p->GetPeakValue(peak);
    return SUCCEEDED(hr) || fail(hr, hresult);
}

}  // namespace kv::win

#endif  // _WIN32
