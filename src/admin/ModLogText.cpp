#include "admin/ModLogText.h"

#include "core/i18n/Translator.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace kv::admin {

namespace {

const QHash<QString, const char*>& actionKeys()
{
    static const QHash<QString, const char*> keys{
        {QStringLiteral("kick"), "log_act_kick"},
        {QStringLiteral("ban"), "log_act_ban"},
        {QStringLiteral("unban"), "log_act_unban"},
        {QStringLiteral("block"), "log_act_block"},
        {QStringLiteral("unblock"), "log_act_unblock"},
        {QStringLiteral("warn"), "log_act_warn"},
        {QStringLiteral("mod_add"), "log_act_mod_add"},
        {QStringLiteral("mod_remove"), "log_act_mod_remove"},
        {QStringLiteral("orange_add"), "log_act_orange_add"},
        {QStringLiteral("orange_remove"), "log_act_orange_remove"},
        {QStringLiteral("clear_chat"), "log_act_clear_chat"},
        {QStringLiteral("settings_change"), "log_act_settings"},
        {QStringLiteral("clear_exit_log"), "log_act_clear_exit_log"},
        {QStringLiteral("clear_mod_reports"), "log_act_clear_mod_reports"},
        {QStringLiteral("role_pin_set"), "log_act_role_pin_set"},
        {QStringLiteral("role_pin_change"), "log_act_role_pin_change"},
        {QStringLiteral("self_password_change"), "log_act_self_password_change"},
        {QStringLiteral("mod_edit"), "log_act_mod_edit"},
        {QStringLiteral("royal_mod_set"), "log_act_royal_mod_set"},
        {QStringLiteral("royal_mod_remove"), "log_act_royal_mod_remove"},
        {QStringLiteral("unban_global"), "log_act_unban_global"},
        {QStringLiteral("ban_global"), "log_act_ban_global"},
        {QStringLiteral("orange_transfer"), "log_act_orange_transfer"},
    };
    return keys;
}

const QHash<QString, const char*>& settingKeys()
{
    static const QHash<QString, const char*> keys{
        {QStringLiteral("camera_access"), "set_camera_access"},
        {QStringLiteral("background"), "set_background"},
        {QStringLiteral("private_access"), "pm_access_title"},
        {QStringLiteral("mic_access"), "mic_access_title"},
        {QStringLiteral("room_lock"), "room_lock_title"},
        {QStringLiteral("mic_time_mod"), "set_mic_time_mod"},
        {QStringLiteral("mic_time_guest"), "set_mic_time_guest"},
        {QStringLiteral("bar_colors"), "set_bar_colors"},
        {QStringLiteral("welcome_msg"), "set_welcome_msg"},
    };
    return keys;
}

// "everyone" | "moderators" | "none" under a key prefix; any other value verbatim.
QString accessLevelText(const core::Translator& t, const char* prefix, const QString& v)
{
    if (v == QLatin1String("everyone") || v == QLatin1String("moderators") || v == QLatin1String("none"))
        return t.tr(QLatin1String(prefix) + v);
    return v;
}

bool present(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

}  // namespace

QString logValueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

QString modLogActionLabel(const core::Translator& t, const QString& action)
{
    const auto it = actionKeys().constFind(action);
    return it == actionKeys().constEnd() ? action : t.tr(*it);
}

QString settingLabel(const core::Translator& t, const QString& setting)
{
    const auto it = settingKeys().constFind(setting);
    return it == settingKeys().constEnd() ? setting : t.tr(*it);
}

QString settingValueText(const core::Translator& t, const QString& setting, const QJsonValue& value)
{
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("—");
    const QString v = logValueText(value);
    if (setting == QLatin1String("private_access"))
        return accessLevelText(t, "pm_access_", v);
    if (setting == QLatin1String("mic_access"))
        return accessLevelText(t, "mic_access_", v);
    if (setting == QLatin1String("camera_access"))
        return accessLevelText(t, "cam_access_", v);
    if (setting == QLatin1String("mic_time_mod") || setting == QLatin1String("mic_time_guest")) {
        bool ok = false;
        const qlonglong seconds = v.trimmed().toLongLong(&ok);
        if (ok && seconds > 0)
            return QString::number(seconds) + t.tr("sec_suffix");
        return t.tr("mic_time_open");
    }
    if (setting == QLatin1String("background"))
        return v == QLatin1String("none") ? t.tr("background_none") : t.tr("background_title");
    if (setting == QLatin1String("bar_colors"))
        return t.tr("bar_colors_title");
    return v;
}

QString modReportDetail(const core::Translator& t, const QJsonObject& row)
{
    const QString action = logValueText(row.value(QLatin1String("action")));
    const QJsonValue extraValue = row.value(QLatin1String("extra"));
    if (!extraValue.isObject())
        return {};
    const QJsonObject extra = extraValue.toObject();
    if (action == QLatin1String("settings_change") && present(extra, "setting")) {
        const QString s = logValueText(extra.value(QLatin1String("setting")));
        return settingLabel(t, s) + QStringLiteral(": ") +
               settingValueText(t, s, extra.value(QLatin1String("from"))) + QStringLiteral(" ← ") +
               settingValueText(t, s, extra.value(QLatin1String("to")));
    }
    if (action == QLatin1String("mod_edit") && extra.value(QLatin1String("changes")).isArray()) {
        QStringList fields;
        for (const QJsonValue& c : extra.value(QLatin1String("changes")).toArray())
            fields << t.tr(QStringLiteral("log_field_") + logValueText(c));
        QString text = t.tr("log_changed") + QStringLiteral(": ") + fields.join(QStringLiteral("، "));
        if (extra.contains(QLatin1String("oldName")))
            text += QStringLiteral(" (") + t.tr("log_old_name") + QStringLiteral(": ") +
                    logValueText(extra.value(QLatin1String("oldName"))) + QLatin1Char(')');
        return text;
    }
    if (present(extra, "reason"))
        return t.tr("reason") + QStringLiteral(": ") + logValueText(extra.value(QLatin1String("reason")));
    if (present(extra, "feature"))
        return logValueText(extra.value(QLatin1String("feature")));
    return {};
}

}  // namespace kv::admin
