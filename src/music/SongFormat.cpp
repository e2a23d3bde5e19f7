/*
 * Small text helpers for a song file: its name, extension, MIME type, playing time and data URL.
 */
#include "music/SongFormat.h"

#include <QRegularExpression>

namespace kv::music {

QString songExtension(const QString& fileName)
{
    // A name that ends in "." gives an empty extension.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

QString audioMimeForExtension(const QString& extension)
{
    const QString e = extension.toLower();
    if (e == QLatin1String("m4a") || e == QLatin1String("mp4"))
        return QStringLiteral("audio/mp4");
    if (e == QLatin1String("aac"))
        return QStringLiteral("audio/aac");
    if (e == QLatin1String("ogg"))
        return QStringLiteral("audio/ogg");
    return QStringLiteral("audio/mpeg");
}

QString songName(const QString& fileName)
{
    // At least one character must follow the dot, so "song." stays whole while ".mp3" becomes
    // empty.
    static const QRegularExpression lastExtension(QStringLiteral("\\.[^.]+$"));
    QString name = fileName;
    return name.remove(lastExtension);
}

QString formatMinSec(int seconds)
{
    // 245 / 60 is 4 and 245 % 60 is 5, padded to "05". Hours are not split off: 3600 gives
    // "60:00".
    return QString::number(seconds / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString songDataUrl(const QByteArray& bytes, const QString& mimeType)
{
    return QStringLiteral("data:") + mimeType + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}

}  // namespace kv::music
