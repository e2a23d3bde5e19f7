#pragma once

#include "core/i18n/Translator.h"
#include "cosmetics/pickers/PickerSheet.h"

#include <QList>

namespace kv::cosmetics {

class PickerTile;

// The twelve royal card designs as small cards; answers the key tapped.
class CardDesignPicker final : public PickerSheet {
    Q_OBJECT
public:
    // current none: "royal-noir" is the selected one.
    CardDesignPicker(std::optional<QString> current, const core::Translator& t, QWidget* parent = nullptr);
    [[nodiscard]] const QList<PickerTile*>& tiles() const { return m_tiles; }

private:
    QList<PickerTile*> m_tiles;
};

}  // namespace kv::cosmetics
