#pragma once

#include "FeedEndpoint.h"

#include <QJsonObject>

namespace kv::standin {

// GET "/app-settings": the looks set for everyone, from the seed file, behind a bearer token.
// Tests change them with update(), which also reports the change on "settings_global" the way
// the backend does.
class AppSettingsEndpoint final : public FeedEndpoint {
    Q_OBJECT
public:
    explicit AppSettingsEndpoint(StandIn& standIn);
    [[nodiscard]] static AppSettingsEndpoint& of(StandIn& standIn);

    [[nodiscard]] const QJsonObject& settings() const { return m_settings; }
    void setSettings(QJsonObject settings) { m_settings = std::move(settings); }
    // Changes the settings and emits an UPDATE of the table; how many channels heard it.
    int update(const QJsonObject& settings);

protected:
    void writeBody(QHttpServerResponder& responder) const override;

private:
    QJsonObject m_settings;
};

}  // namespace kv::standin
