#include "admin/LogTime.h"

#include <QDateTime>
#include <QRegularExpression>

namespace kv::admin {

namespace {

// Qt's parser reads at most three fraction digits; a longer fraction (a server's microseconds
// or nanoseconds) is cut to milliseconds before it parses.
QString withMilliseconds(const QString& text)
{
    static const QRegularExpression longFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    QString out = text;
    out.replace(longFraction, QStringLiteral("\\1"));
    return out;
}

}  // namespace

QString formatLogTime(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QDateTime parsed = QDateTime::fromString(withMilliseconds(text.trimmed()), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return {};
    return parsed.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace kv::admin
