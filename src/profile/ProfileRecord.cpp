/*
 * Reads single values out of a loosely typed map without ever failing: each reader checks the
 * stored type first and gives a default when it does not fit. The free functions hold the type
 * rules, and the ProfileRecord getters apply them to one key each. Nothing is cached, so a change
 * to the map shows in the next read.
 */
#include "profile/ProfileRecord.h"

#include "core/i18n/Translator.h"

#include <cmath>
#include <limits>

namespace kv::profile {

int wholeNumber(const QVariant& v, int fallback)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return fallback;
        // Converting a double outside int's range is undefined, so such values are clamped first:
        // 3e9 gives the largest int.
        if (d >= double(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (d <= double(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        // Drops the fraction towards zero: 3.9 gives 3 and -3.9 gives -3.
        return int(d);
    }
    default:
        return fallback;
    }
}

QString textIn(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

QString idText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return QString::number(v.toLongLong());
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Below 9e15 a double still holds whole numbers exactly, so the id survives the trip: 42.0
        // gives "42", while 42.5 gives "".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return QString::number(qint64(d));
    }
    return {};
}

QString ProfileRecord::text(const char* key) const
{
    return textIn(map, key);
}

int ProfileRecord::stat(const char* key) const
{
    // A missing "stats" becomes an empty map, so the count reads as 0.
    return wholeNumber(map.value(QStringLiteral("stats")).toMap().value(QLatin1String(key)));
}

QString ProfileRecord::name() const { return text("name"); }
QString ProfileRecord::avatarUrl() const { return text("avatarUrl"); }
QString ProfileRecord::coverUrl() const { return text("coverUrl"); }
QString ProfileRecord::activeFrame() const { return text("activeFrame"); }
QString ProfileRecord::bio() const { return text("bio"); }
QString ProfileRecord::cardDesign() const { return text("cardDesign"); }

std::optional<QDateTime> ProfileRecord::expiresAt() const
{
    const QDateTime at = QDateTime::fromString(text("expiresAt"), Qt::ISODateWithMs);
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

bool ProfileRecord::viewerCanComment() const
{
    const QVariant v = map.value(QStringLiteral("viewerCanComment"));
    // Missing or mistyped means no, whereas entryEffect() below takes the same case as yes.
    return v.typeId() == QMetaType::Bool && v.toBool();
}

bool ProfileRecord::entryEffect() const
{
    const QVariant v = map.value(QStringLiteral("entryEffect"));
    return v.typeId() == QMetaType::Bool ? v.toBool() : true;
}

void ProfileRecord::setBio(const QString& bio)
{
    // An empty bio is stored as a null value, which bio() reads back as "".
    map.insert(QStringLiteral("bio"), bio.isEmpty() ? QVariant() : QVariant(bio));
}

QString ProfileRecord::membershipLine(const QVariant& expiresAt, const QDateTime& now, const core::Translator& t)
{
    if (expiresAt.typeId() != QMetaType::QString)
        return {};
    const QDateTime at = QDateTime::fromString(expiresAt.toString(), Qt::ISODateWithMs);
    if (!at.isValid())
        return {};
    const qint64 seconds = now.secsTo(at);
    if (seconds <= 0)
        return t.tr("royal_expired_msg");
    // Integer division drops the part day: 172799 seconds, one short of two days, shows 1, and
    // anything under 86400 shows 0.
    return t.tr("expires_in") + QLatin1Char(' ') + QString::number(seconds / 86400) + QLatin1Char(' ') + t.tr("days");
}

}  // namespace kv::profile
