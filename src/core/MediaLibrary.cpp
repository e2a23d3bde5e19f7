/*
 * Starts GStreamer and looks up a fixed list of elements, under a mutex and guarded by an atomic
 * flag. The flag is set only after both steps succeed, so a failed check throws and the next call
 * runs it again. Once it is set, callers return without touching the mutex.
 */
#include "core/MediaLibrary.h"

#include <gst/gst.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>

namespace kv::core {

namespace {
// The start checks from a worker thread while a player may ask on the main one.
std::atomic<bool> g_ready{false};
std::mutex g_checking;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr,
                 "+------------------------------------------------------------------+\n"
                 "| The media library (GStreamer) could not be started: %s\n"
                 "| Its plugins are missing; install gstreamer1.0-plugins-base,       |\n"
                 "| gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad and           |\n"
                 "| gstreamer1.0-libav.                                               |\n"
                 "+------------------------------------------------------------------+\n",
                 what.c_str());
    throw std::runtime_error("GStreamer: " + what);
}
}  // namespace

void MediaLibrary::ensureInitialized()
{
    if (g_ready)
        return;
    const std::lock_guard lock(g_checking);
    // Looked at again under the lock: a thread that waited here may find that another one has just
    // finished the check.
    if (g_ready)
        return;
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        // The message is copied first, because it belongs to the GError freed below.
        const std::string text = error ? error->message : "gst_init_check failed";
        if (error)
            g_error_free(error);
        fail(text);
    }
    // Only the registry is asked: no decoder is loaded until a clip plays.
    for (const char* name : {"filesrc", "qtdemux", "h264parse", "avdec_h264", "videoconvert", "appsink", "aacparse",
                             "avdec_aac", "volume"}) {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory)
            fail(std::string("element ") + name + " missing");
        // The lookup hands over a reference, which is given back here.
        gst_object_unref(factory);
    }
    g_ready = true;
}

bool MediaLibrary::isInitialized() { return g_ready; }

}  // namespace kv::core
