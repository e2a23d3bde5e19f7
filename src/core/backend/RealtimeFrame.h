#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::core::backend {

enum class RealtimeVersion { v1, v2 };  // "1.0.0": JSON objects; "2.0.0": JSON arrays

// One Phoenix channel frame.
struct RealtimeFrame {
    QString joinRef;  // empty: null on the wire
    QString ref;      // empty: null on the wire
    QString topic;
    QString event;
    QJsonObject payload;

    [[nodiscard]] QString encode(RealtimeVersion version) const;
    // nullopt for anything that is not a well-formed frame of that version.
    [[nodiscard]] static std::optional<RealtimeFrame> decode(const QString& text, RealtimeVersion version);

    friend bool operator==(const RealtimeFrame&, const RealtimeFrame&) = default;
};

[[nodiscard]] QString versionText(RealtimeVersion version);

}  // namespace kv::core::backend
