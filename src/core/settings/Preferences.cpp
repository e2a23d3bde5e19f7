/*
 * Reads and writes typed values in one INI file through a QSettings object created on demand.
 * Reads pass through raw(), which tells a missing key from a stored one, and the typed getters
 * then turn unusable values into nullopt. The setters and remove() share write(), which flushes,
 * checks the status and only then announces the key. All of them get the file through open(), so
 * any call, even contains(), can throw StorageError.
 */
#include "core/settings/Preferences.h"

#include "core/settings/StorageError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace kv::core {

Preferences::Preferences(QString filePath, QObject* parent)
    : QObject(parent), m_path(filePath.isEmpty() ? defaultFilePath() : std::move(filePath))
{
}

Preferences::~Preferences() = default;

QString Preferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

QSettings& Preferences::open()
{
    // Later calls reuse the same instance until a failed write drops it.
    if (m_settings)
        return *m_settings;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    auto s = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    // The new object is kept in a local until its status is known, so a throw here leaves
    // m_settings empty.
    if (s->status() != QSettings::NoError)
        throw StorageError("preferences: cannot open " + m_path.toStdString());
    m_settings = std::move(s);
    return *m_settings;
}

std::optional<QVariant> Preferences::raw(const QString& key)
{
    QSettings& s = open();
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key);
}

bool Preferences::contains(const QString& key) { return open().contains(key); }

std::optional<QString> Preferences::string(const QString& key)
{
    auto v = raw(key);
    if (!v || !v->canConvert<QString>())
        return std::nullopt;
    return v->toString();
}

std::optional<bool> Preferences::boolean(const QString& key)
{
    // "TRUE" and " 1 " read as true, while "yes" gives nullopt, so the caller's default applies.
    auto v = raw(key);
    if (!v)
        return std::nullopt;
    if (v->typeId() == QMetaType::Bool)
        return v->toBool();
    // INI keeps text: accept only the forms a boolean is written as.
    const QString t = v->toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<double> Preferences::real(const QString& key)
{
    auto v = raw(key);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const double d = v->toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

void Preferences::write(const QString& key, const std::optional<QVariant>& value)
{
    QSettings& s = open();
    if (value)
        s.setValue(key, *value);
    else
        s.remove(key);
    // QSettings otherwise delays the file write, and status() below would not yet show its
    // failure.
    s.sync();
    if (s.status() != QSettings::NoError) {
        // Drop the instance so the next use opens the file afresh.
        m_settings.reset();
        // The reference s is dead after the reset, so the message is built from key alone.
        throw StorageError("preferences: cannot write " + key.toStdString());
    }
    // Listeners run after the flush and can read the new state; removing an absent key is
    // announced too.
    Q_EMIT written(key);
}

void Preferences::setString(const QString& key, const QString& value) { write(key, QVariant(value)); }
void Preferences::setBoolean(const QString& key, bool value) { write(key, QVariant(value)); }
void Preferences::setReal(const QString& key, double value) { write(key, QVariant(value)); }
void Preferences::remove(const QString& key) { write(key, std::nullopt); }

}  // namespace kv::core
