#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace kv::profile {

// One visit of my profile.
struct ProfileVisitor {
    QString name;
    QString date;  // the date part of "visited_at"

    [[nodiscard]] static QList<ProfileVisitor> listOf(const QList<QVariantMap>& maps);
};

}  // namespace kv::profile
