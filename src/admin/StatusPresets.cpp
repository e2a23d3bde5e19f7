/*
 * Holds the fixed status lists, built on first use and then shared by reference for the rest of
 * the run.
 */
#include "admin/StatusPresets.h"

namespace kv::admin {

const QList<StatusPreset>& StatusPresets::all()
{
    static const QList<StatusPreset> list{
        {QStringLiteral("⏰"), QStringLiteral("status_busy")},
        {QStringLiteral("🚶"), QStringLiteral("status_away")},
        {QStringLiteral("🚗"), QStringLiteral("status_driving")},
        {QStringLiteral("💤"), QStringLiteral("status_sleeping")},
        {QString::fromUcs4(U"\U0001F37D\uFE0F"), QStringLiteral("status_eating")},
        {QStringLiteral("💼"), QStringLiteral("status_working")},
        {QStringLiteral("📚"), QStringLiteral("status_studying")},
        {QStringLiteral("🟢"), QStringLiteral("status_available")},
    };
    return list;
}

const QList<StatusPreset>& StatusPresets::choices()
{
    // The lambda runs once and puts the empty status ahead of a copy of all(), so a preset added
    // there appears here too.
    static const QList<StatusPreset> list = [] {
        QList<StatusPreset> l{{QString(), QStringLiteral("status_none")}};
        l.append(all());
        return l;
    }();
    return list;
}

QString StatusPresets::glyphOf(const QString& emoji)
{
    // The sign is for display only; the stored value stays empty.
    return emoji.isEmpty() ? QStringLiteral("🚫") : emoji;
}

}  // namespace kv::admin
