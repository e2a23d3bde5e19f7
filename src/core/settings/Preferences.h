#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace kv::core {

// The preferences store: one INI file, opened on first use (a failed open is tried again
// on the next use). Every write is flushed before it returns, so a write that fails
// throws StorageError and the writes before it stay on disk.
class Preferences final : public QObject {
    Q_OBJECT
public:
    // An empty path means the app's standard config location.
    explicit Preferences(QString filePath = {}, QObject* parent = nullptr);
    ~Preferences() override;

    [[nodiscard]] std::optional<QString> string(const QString& key);
    [[nodiscard]] std::optional<bool> boolean(const QString& key);
    [[nodiscard]] std::optional<double> real(const QString& key);
    [[nodiscard]] bool contains(const QString& key);

    void setString(const QString& key, const QString& value);
    void setBoolean(const QString& key, bool value);
    void setReal(const QString& key, double value);
    void remove(const QString& key);

    [[nodiscard]] QString filePath() const { return m_path; }

    [[nodiscard]] static QString defaultFilePath();

Q_SIGNALS:
    // After each successful write or removal, in the order they happened.
    void written(const QString& key);

private:
    QSettings& open();
    std::optional<QVariant> raw(const QString& key);
    void write(const QString& key, const std::optional<QVariant>& value);

    QString m_path;
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace kv::core
