#pragma once

#include <QJsonObject>
#include <QVariant>

#include <optional>

namespace kv::core {
struct HttpResponse;
}

namespace kv::admin {

// The answer of one moderation or microphone action as the room judges it. A moderation
// answer is read whatever its status; a microphone answer only exists after a 200.
struct ModerationAnswer {
    int status = 200;
    QJsonObject body;
    bool statusOnly = false;  // a microphone answer: its 200 is the success mark

    // The one rule of success: a 2xx status with "ok" exactly true (or a microphone 200).
    // None: a success. Otherwise the refusal's reason for Translator::serverError: "reason"
    // when "ok" is false (null when absent); for any other answer its "reason", else its
    // "error", else the status.
    [[nodiscard]] std::optional<QVariant> refusal() const;
    [[nodiscard]] bool succeeded() const { return !refusal().has_value(); }

    // A moderation answer: the body must be a JSON object (JsonDecodeError otherwise).
    [[nodiscard]] static ModerationAnswer fromResponse(const core::HttpResponse& answer);
    // A microphone answer: 200 gives the decoded object; any other status ApiError
    // "mic/<action>: <status>" (the server's reason is not read).
    [[nodiscard]] static ModerationAnswer fromMicResponse(const core::HttpResponse& answer, const QString& action);
};

}  // namespace kv::admin
