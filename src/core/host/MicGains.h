#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace kv::core {

// The microphone level the user set, per input device id ("" = the system's default), as a
// gain the capture path applies. One per process: the capture pipelines read it where no
// service scope reaches.
class MicGains final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static MicGains& instance();

    // 1.0 when never set.
    [[nodiscard]] double level(const QString& deviceId) const { return m_levels.value(deviceId, 1.0); }
    // Clamped to 0..1.
    void setLevel(const QString& deviceId, double level);

Q_SIGNALS:
    void levelChanged(const QString& deviceId, double level);

private:
    QHash<QString, double> m_levels;
};

}  // namespace kv::core
