// The room page's quick phrases: loaded once the page is up, the editor behind the strip's
// button. The F1..F10 keys are the page's event filter (RoomScreen.cpp).
#include "room/screen/RoomScreen.h"

#include "core/async/Spawn.h"
#include "room/screen/QuickPhrasesEditor.h"
#include "room/screen/QuickPhrasesStore.h"

#include <QPointer>
#include <QTimer>

namespace kv::room {

void RoomScreen::loadQuickPhrases()
{
    // Until this lands the keys do nothing.
    QTimer::singleShot(0, this, [this] {
        if (!m_disposed && m_ctx.preferences)
            m_quickPhrases = QuickPhrasesStore::load(*m_ctx.preferences);
    });
}

QCoro::Task<> RoomScreen::openQuickPhrases()
{
    QPointer<RoomScreen> self(this);
    const std::optional<QString> chosen = co_await openQuickPhrasesEditor(rootWindow(), language(), m_ctx.preferences);
    if (!self || self->m_disposed)
        co_return;
    if (self->m_ctx.preferences)
        self->m_quickPhrases = QuickPhrasesStore::load(*self->m_ctx.preferences);
    if (chosen && !chosen->trimmed().isEmpty())
        co_await self->sendQuickText(chosen->trimmed());
}

}  // namespace kv::room
