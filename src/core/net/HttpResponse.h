#pragma once

#include <QByteArray>
#include <QString>

namespace kv::core {

// One answer as it came over the wire, body read in full.
struct HttpResponse {
    int status = 0;
    QByteArray body;
    QByteArray contentType;

    // The body as text: by the charset the answer declares, else as UTF-8. Latin-1 is never
    // guessed: it would garble Arabic text that a server sent without naming its charset.
    [[nodiscard]] QString text() const;
};

}  // namespace kv::core
