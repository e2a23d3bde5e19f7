#include "admin/ModerationAnswer.h"

#include "core/api/ApiError.h"
#include "core/net/HttpResponse.h"
#include "core/net/JsonDecodeError.h"

#include <QJsonDocument>

namespace kv::admin {

namespace {

QJsonObject objectOf(const QByteArray& body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw core::JsonDecodeError(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        throw core::JsonDecodeError(QStringLiteral("expected a JSON object"));
    return doc.object();
}

}  // namespace

std::optional<QVariant> ModerationAnswer::refusal() const
{
    if (statusOnly && status == 200)
        return std::nullopt;
    const QJsonValue ok = body.value(QLatin1String("ok"));
    if (status >= 200 && status < 300 && ok == QJsonValue(true))
        return std::nullopt;
    const QJsonValue reason = body.value(QLatin1String("reason"));
    if (ok == QJsonValue(false))
        return reason.isUndefined() || reason.isNull() ? QVariant() : reason.toVariant();
    // No success mark: a failure all the same, never a silent success.
    if (reason.isString() && !reason.toString().isEmpty())
        return reason.toString();
    const QJsonValue error = body.value(QLatin1String("error"));
    if (error.isString() && !error.toString().isEmpty())
        return error.toString();
    return QString::number(status);
}

ModerationAnswer ModerationAnswer::fromResponse(const core::HttpResponse& answer)
{
    return {answer.status, objectOf(answer.body), false};
}

ModerationAnswer ModerationAnswer::fromMicResponse(const core::HttpResponse& answer, const QString& action)
{
    if (answer.status != 200)
        throw core::ApiError(QStringLiteral("mic/") + action + QStringLiteral(": ") + QString::number(answer.status));
    return {200, objectOf(answer.body), true};
}

}  // namespace kv::admin
