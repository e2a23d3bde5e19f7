#pragma once

#include "core/i18n/Translator.h"

#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

namespace kv::core {
class OverlaySheet;
}

namespace kv::admin {

// The status sheet's content: the title, then "🚫" and the eight presets as tiles in wrapping
// rows; the tile of the current status is drawn selected. A tap closes the sheet first, then
// hands the tile's value (the empty text for none) to onChoose.
class StatusChooser final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileWidth = 92;

    StatusChooser(const core::Translator& t, const QString& current, std::function<void(const QString&)> onChoose);

    // Opens the chooser as a bottom sheet over the context's window.
    static core::OverlaySheet* open(QWidget* context, const core::Translator& t, const QString& current,
                                    std::function<void(const QString&)> onChoose);

    [[nodiscard]] QList<QToolButton*> tiles() const;
    [[nodiscard]] static QString valueOf(const QToolButton* tile);
    [[nodiscard]] static bool isSelected(const QToolButton* tile);

private:
    void choose(const QString& value);

    std::function<void(const QString&)> m_onChoose;
};

}  // namespace kv::admin
