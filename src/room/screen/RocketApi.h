#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
class Translator;
}  // namespace kv::core

namespace kv::room {

// POST "/rooms/<id>/rocket/fire": the answer's JSON whatever the status. A temporary will do.
class RocketApi final {
public:
    explicit RocketApi(core::ApiClient& api) : m_api(api) {}
    QCoro::Task<QJsonObject> fire(QString roomId);

private:
    core::ApiClient& m_api;
};

// What a fire answer leaves for the user: none when it is ok, else the translated reason.
[[nodiscard]] std::optional<QString> rocketFailureText(const QJsonObject& answer, const core::Translator& t);
// The rockets left in an ok answer that carries a number.
[[nodiscard]] std::optional<int> rocketsLeftIn(const QJsonObject& answer);

}  // namespace kv::room
