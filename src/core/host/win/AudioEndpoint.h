#pragma once

// Qt-free: the level and the peak of an audio capture endpoint through the system's audio
// endpoint API. Only built on Windows.
namespace kv::win {

// deviceId: the endpoint id (UTF-16), or empty for the default capture endpoint. Each returns
// false with the failing call's HRESULT.
bool setCaptureLevel(const wchar_t* deviceId, float level, long* hresult);
bool captureLevel(const wchar_t* deviceId, float* level, long* hresult);
bool capturePeak(const wchar_t* deviceId, float* peak, long* hresult);

}  // namespace kv::win
