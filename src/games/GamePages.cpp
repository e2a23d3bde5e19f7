/*
 * Creates the page registry for a scope and looks up the page for a kind.
 */
#include "games/GamePages.h"

#include "games/GameUnavailablePage.h"

namespace kv::games {

const core::Provider<GamePages> gamePagesProvider{"gamePages",
                                                  [](core::Scope&) { return std::make_unique<GamePages>(); }};

QWidget* GamePages::pageFor(const QString& kind, GameClient* client) const
{
    const auto it = m_builders.constFind(kind);
    // Builders take a reference, so without a client even a registered kind gets the fallback
    // page.
    if (client && it != m_builders.constEnd())
        return (*it)(*client);
    return new GameUnavailablePage();
}

}  // namespace kv::games
