// The start's media check as a program of its own (see core/MediaCheck): exit code 0 when
// GStreamer starts and has the elements the client plays with; otherwise the failure's text on
// standard output, after the framed diagnostic on standard error.
#include "core/MediaLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main()
{
    int code = 0;
    try {
        kv::core::MediaLibrary::ensureInitialized();
    } catch (const std::exception& e) {
        std::fputs(e.what(), stdout);
        std::fputc('\n', stdout);
        code = 1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // GStreamer's registry and threads are never torn down: the process just ends.
    std::_Exit(code);
}
