#pragma once

#include "HeldAnswers.h"

#include <QJsonObject>
#include <QObject>

class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// GET "/app-settings": the looks set for everyone, from the seed file, behind a bearer token.
// Tests change them with update(), which also reports the change on "settings_global" the way
// the backend does.
class AppSettingsEndpoint final : public QObject {
    Q_OBJECT
public:
    explicit AppSettingsEndpoint(StandIn& standIn);
    [[nodiscard]] static AppSettingsEndpoint& of(StandIn& standIn);

    [[nodiscard]] const QJsonObject& settings() const { return m_settings; }
    void setSettings(QJsonObject settings) { m_settings = std::move(settings); }
    // Changes the settings and emits an UPDATE of the table; how many channels heard it.
    int update(const QJsonObject& settings);

    // Switches: answer with this status instead (0: serve); hold requests unanswered.
    void setFailStatus(int status) { m_failStatus = status; }
    void setStalled(bool stalled);
    [[nodiscard]] int requests() const { return m_requests; }
    [[nodiscard]] int held() const { return m_held.size(); }

Q_SIGNALS:
    void requested();

private:
    void answer(QHttpServerResponder& responder) const;

    StandIn& m_standIn;
    QJsonObject m_settings;
    int m_failStatus = 0;
    bool m_stalled = false;
    int m_requests = 0;
    HeldAnswers m_held;
};

}  // namespace kv::standin
