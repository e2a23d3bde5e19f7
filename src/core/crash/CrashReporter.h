#pragma once

#include "core/identity/DeviceLabel.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <mutex>
#include <optional>

class QNetworkAccessManager;

namespace kv::core {

// Posts crash reports to the API host's "/crash". Never throws, never retries: a report
// that cannot be delivered is dropped.
class CrashReporter final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultLimit{6000};

    CrashReporter(QUrl apiHost, QString appVersion, DeviceLabelReader reader = readDeviceLabel,
                  std::chrono::milliseconds limit = kDefaultLimit, QObject* parent = nullptr);
    ~CrashReporter() override;

    // Completes when the answer came or the limit ran out; its status and body are not read.
    QCoro::Task<> report(QString error, std::optional<QString> stack, bool fatal);
    // For paths where the process ends right after (qFatal, std::terminate): sends from the
    // calling thread and waits at most `wait`.
    void reportAndWait(const QString& error, const std::optional<QString>& stack, bool fatal,
                       std::chrono::milliseconds wait);

    // The device label, read and cached once a read succeeds.
    std::optional<DeviceLabel> deviceLabel();

    // The report body with its keys in their fixed order.
    [[nodiscard]] QByteArray buildBody(const QString& error, const std::optional<QString>& stack, bool fatal,
                                       const std::optional<DeviceLabel>& label) const;

    [[nodiscard]] QUrl endpoint() const;

    // The process-wide reporter the error hooks use; may be null before start-up set it.
    static CrashReporter* instance();
    static void setInstance(CrashReporter* reporter);

Q_SIGNALS:
    // After each report() ended, delivered or not.
    void reportFinished();

private:
    QUrl m_apiHost;
    QString m_appVersion;
    DeviceLabelReader m_reader;
    std::chrono::milliseconds m_limit;
    QNetworkAccessManager* m_nam;
    std::mutex m_labelMutex;
    std::optional<DeviceLabel> m_label;
};

// Sends one report through the process-wide reporter; completes normally, always.
QCoro::Task<> reportCrash(QString error, std::optional<QString> stack, bool fatal);
// An escaped error of the guarded zone: a non-fatal report.
QCoro::Task<> reportZoneError(QString error, std::optional<QString> stack = std::nullopt);
// The computer name (filling the OS text), or none when the read failed.
[[nodiscard]] std::optional<QString> crashDeviceLabel();

}  // namespace kv::core
