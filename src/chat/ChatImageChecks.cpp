/*
 * Judges a chat picture in two stages: the header facts first, then the bytes themselves before
 * any full decode. chatImageHeaderOf makes the JSON object that checkChatImageHeader reads, and
 * checkChatImageBytes goes from length to first bytes to the stated size, cheapest test first.
 * Nothing here remembers earlier pictures: the caller supplies the clock and the time of the last
 * accepted one.
 */
#include "chat/ChatImageChecks.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kv::chat {

std::optional<QJsonObject> chatImageHeaderOf(const QString& attribute)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(attribute.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

namespace {

// Lets a JSON field match whether it came as text or as a number: 42, 42.0 and the string 42 all
// give 42. Null, missing, array and object values give an empty string, which checkChatImageHeader
// refuses as a type.
QString textForm(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A whole number in qint64's range reads as one; converting anything larger is undefined.
        if (std::isfinite(d) && std::fabs(d) < 9.2e18 && d == std::trunc(d))
            return QString::number(qint64(d));
        return QString::number(d);
    }
    return {};
}

}  // namespace

ChatImageVerdict checkChatImageHeader(const ChatImageHeaderFacts& f)
{
    if (!f.header || f.sender.isEmpty())
        return ChatImageVerdict::badHeader;
    const QString type = textForm(f.header->value(QLatin1String("type")));
    if (type != QLatin1String("public") && type != QLatin1String("private"))
        return ChatImageVerdict::badHeader;
    if (!f.senderIsRoyal)
        return ChatImageVerdict::notRoyal;
    // A size of zero or less gets the same verdict as one over 600,000 bytes.
    if (f.declaredSize < 1 || f.declaredSize > kMaxChatImageBytes)
        return ChatImageVerdict::tooLarge;
    if (f.senderIgnored)
        return ChatImageVerdict::ignored;
    // The empty identity is ruled out first, since a missing targetId also reads as empty and
    // would match it.
    if (type == QLatin1String("private") &&
        (f.myIdentity.isEmpty() || textForm(f.header->value(QLatin1String("targetId"))) != f.myIdentity))
        return ChatImageVerdict::notForMe;
    // With the last picture accepted at 10,000, one at 11,499 is a flood and one at 11,500 passes.
    if (f.lastAcceptedMs && f.nowMs - *f.lastAcceptedMs < kChatImageFloodMs)
        return ChatImageVerdict::flood;
    return ChatImageVerdict::accept;
}

bool isSupportedImageMagic(const QByteArray& b)
{
    // The WebP tag fills bytes 8 to 11, so 12 bytes are needed; the bound also keeps the indexed
    // reads below in range.
    if (b.size() < 12)
        return false;
    const auto at = [&b](int i) { return quint8(b.at(i)); };
    if (at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF)
        return true;
    if (at(0) == 0x89 && at(1) == 0x50 && at(2) == 0x4E && at(3) == 0x47)
        return true;
    return b.startsWith("RIFF") && b.mid(8, 4) == "WEBP";
}

ChatImageVerdict checkChatImageBytes(const QByteArray& bytes)
{
    if (bytes.size() < 1 || bytes.size() > kMaxChatImageBytes)
        return ChatImageVerdict::tooLarge;
    if (!isSupportedImageMagic(bytes))
        return ChatImageVerdict::badFormat;
    // A small file may say it is enormous: its header's size is read without decoding.
    QByteArray copy = bytes;
    // Declared before the reader so that it is destroyed after it; the reader holds only a pointer
    // to the buffer.
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        return ChatImageVerdict::badFormat;
    if (size.width() > kMaxChatImageSide || size.height() > kMaxChatImageSide)
        return ChatImageVerdict::tooLarge;
    return ChatImageVerdict::accept;
}

int clampImageDimension(const std::optional<QString>& text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    qint64 value = 0;
    if (text && digits.match(*text).hasMatch()) {
        bool ok = false;
        value = text->toLongLong(&ok);
        // More digits than fit: as far from zero as its sign says.
        if (!ok)
            value = text->startsWith(QLatin1Char('-')) ? 0 : kMaxChatImageSide;
    }
    // Missing or malformed text arrives here as 0 and becomes 1, as does -5; 5000 becomes 4096.
    return int(std::clamp<qint64>(value, 1, kMaxChatImageSide));
}

}  // namespace kv::chat
