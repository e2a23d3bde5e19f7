#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kv::games {

// One team of the war drums snapshot ("red" or "blue").
struct WarDrumsTeam {
    QString key;
    QString name;  // the team's "name", or its key when missing
    QStringList players;
    int score = 0;
    bool hasMask = false;
    bool skipNextTurn = false;

    [[nodiscard]] static WarDrumsTeam fromJson(const QString& key, const QJsonObject& o);
    friend bool operator==(const WarDrumsTeam&, const WarDrumsTeam&) = default;
};

}  // namespace kv::games
