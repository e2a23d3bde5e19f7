/*
 * Turns a response body into text, using the charset named in its Content-Type when Qt can decode
 * it and UTF-8 otherwise.
 */
#include "core/net/HttpResponse.h"

#include <QList>
#include <QStringDecoder>

namespace kv::core {

namespace {
QByteArray declaredCharset(const QByteArray& contentType)
{
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset=")) {
            QByteArray name = p.mid(8).trimmed();
            // A quoted name loses its quotes: charset="utf-8" gives utf-8.
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name;
        }
    }
    return {};
}
}  // namespace

QString HttpResponse::text() const
{
    const QByteArray charset = declaredCharset(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        // A charset name that Qt does not know leaves the decoder invalid, and UTF-8 applies.
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

}  // namespace kv::core
