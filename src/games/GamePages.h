#pragma once

#include "core/async/Scope.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace kv::games {

class GameClient;

// The page of each game kind; a kind without one gets the plain "not available yet" page.
// The game pages register here as they come.
class GamePages final {
public:
    using Builder = std::function<QWidget*(GameClient& client)>;

    void add(const QString& kind, Builder builder) { m_builders.insert(kind, std::move(builder)); }
    [[nodiscard]] QWidget* pageFor(const QString& kind, GameClient* client) const;

private:
    QHash<QString, Builder> m_builders;
};

extern const core::Provider<GamePages> gamePagesProvider;

}  // namespace kv::games
