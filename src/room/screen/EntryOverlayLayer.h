#pragma once

#include "cosmetics/effects/EntryEffectOverlay.h"
#include "room/RoyalEntryItem.h"

#include <QUrl>
#include <QWidget>

namespace kv::cosmetics {
class RoyalEntryNameCard;
}

namespace kv::room {

// One entry on the room's window: the entry video over everything and, for a royal member
// with a name, the name card above it. Follows the window's size; taps go through.
class EntryOverlayLayer final : public QWidget {
    Q_OBJECT
public:
    struct Sources {
        core::Scheduler& scheduler;
        cosmetics::EntryEffectOverlay::FileSource files;
        cosmetics::EffectPlayerFactory players;
    };

    // Both made hidden and idle: the room stores the layer, then calls start().
    // The royal member's video (muted when the setting says so) and name card.
    static EntryOverlayLayer* royal(QWidget& window, const Sources& sources, const RoyalEntryItem& item, bool muted,
                                    std::function<void()> onDone);
    // The orange members' common video on the backend host, always muted.
    static EntryOverlayLayer* orange(QWidget& window, const Sources& sources, const QUrl& backendUrl,
                                     std::function<void()> onDone);
    // The common video's address on the backend host; empty without a host.
    [[nodiscard]] static QString orangeUrl(const QUrl& backendUrl);

    // Shows the layer and starts the video and the card; an entry without a video ends at once.
    void start();
    [[nodiscard]] cosmetics::EntryEffectOverlay* video() const { return m_video; }
    [[nodiscard]] cosmetics::RoyalEntryNameCard* nameCard() const { return m_card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EntryOverlayLayer(QWidget& window, const Sources& sources, cosmetics::EntryEffectOverlay::Params params);

    cosmetics::EntryEffectOverlay* m_video = nullptr;
    cosmetics::RoyalEntryNameCard* m_card = nullptr;
};

}  // namespace kv::room
