#include "core/backend/RealtimeFrame.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace kv::core::backend {

namespace {
QJsonValue refValue(const QString& ref) { return ref.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(ref); }

// A ref is text; a number is taken as its text, null as none; anything else is malformed.
std::optional<QString> refText(const QJsonValue& v)
{
    if (v.isNull() || v.isUndefined())
        return QString();
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return std::nullopt;
}
}  // namespace

QString versionText(RealtimeVersion version)
{
    return version == RealtimeVersion::v2 ? QStringLiteral("2.0.0") : QStringLiteral("1.0.0");
}

QString RealtimeFrame::encode(RealtimeVersion version) const
{
    if (version == RealtimeVersion::v2) {
        const QJsonArray a{refValue(joinRef), refValue(ref), topic, event, payload};
        return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
    }
    QJsonObject o;
    o.insert(QStringLiteral("topic"), topic);
    o.insert(QStringLiteral("event"), event);
    o.insert(QStringLiteral("payload"), payload);
    o.insert(QStringLiteral("ref"), refValue(ref));
    o.insert(QStringLiteral("join_ref"), refValue(joinRef));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<RealtimeFrame> RealtimeFrame::decode(const QString& text, RealtimeVersion version)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError)
        return std::nullopt;
    QJsonValue joinRef, ref, topic, event, payload;
    if (version == RealtimeVersion::v2) {
        if (!doc.isArray() || doc.array().size() != 5)
            return std::nullopt;
        const QJsonArray a = doc.array();
        joinRef = a.at(0);
        ref = a.at(1);
        topic = a.at(2);
        event = a.at(3);
        payload = a.at(4);
    } else {
        if (!doc.isObject())
            return std::nullopt;
        const QJsonObject o = doc.object();
        joinRef = o.value(QStringLiteral("join_ref"));
        ref = o.value(QStringLiteral("ref"));
        topic = o.value(QStringLiteral("topic"));
        event = o.value(QStringLiteral("event"));
        payload = o.value(QStringLiteral("payload"));
    }
    const auto jr = refText(joinRef);
    const auto r = refText(ref);
    if (!jr || !r || !topic.isString() || !event.isString() || topic.toString().isEmpty() ||
        event.toString().isEmpty() || !(payload.isObject() || payload.isNull() || payload.isUndefined()))
        return std::nullopt;
    RealtimeFrame f;
    f.joinRef = *jr;
    f.ref = *r;
    f.topic = topic.toString();
    f.event = event.toString();
    f.payload = payload.toObject();
    return f;
}

}  // namespace kv::core::backend
