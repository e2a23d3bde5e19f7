#pragma once

#include "core/feeds/RoyalFrameMap.h"
#include "core/i18n/Translator.h"
#include "cosmetics/pickers/PickerSheet.h"

#include <QList>

namespace kv::core {
class DiskImageCache;
}

namespace kv::cosmetics {

class PickerTile;

// The avatar frames: a "no frame" tile, then one per frame of the catalogue with the member's
// picture in it. Answers "__none__" or the slug.
class FramePicker final : public PickerSheet {
    Q_OBJECT
public:
    FramePicker(const core::RoyalFrameMap& frames, std::optional<QString> current, const core::Translator& t,
                core::DiskImageCache* pictures, const QString& avatarUrl, QWidget* parent = nullptr);
    [[nodiscard]] const QList<PickerTile*>& tiles() const { return m_tiles; }

private:
    QList<PickerTile*> m_tiles;
};

}  // namespace kv::cosmetics
