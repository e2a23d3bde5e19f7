#include "core/MediaLibrary.h"

#include <mpv/client.h>

#include <clocale>
#include <cstdio>
#include <stdexcept>

namespace kv::core {

namespace {
bool g_ready = false;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr,
                 "+------------------------------------------------------------------+\n"
                 "| The media player library (libmpv) could not be started: %s\n"
                 "| Its native dependencies are missing; install the libmpv2 package. |\n"
                 "+------------------------------------------------------------------+\n",
                 what);
    throw std::runtime_error(std::string("libmpv: ") + what);
}
}  // namespace

void MediaLibrary::ensureInitialized()
{
    if (g_ready)
        return;
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* h = mpv_create();
    if (!h)
        fail("mpv_create failed");
    mpv_set_option_string(h, "vo", "null");
    mpv_set_option_string(h, "ao", "null");
    const int rc = mpv_initialize(h);
    mpv_terminate_destroy(h);
    if (rc < 0)
        fail(mpv_error_string(rc));
    g_ready = true;
}

bool MediaLibrary::isInitialized() { return g_ready; }

}  // namespace kv::core
