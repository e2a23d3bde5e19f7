#pragma once

#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <optional>

class QPainter;

namespace kv::core {
class PictureSet;
}

namespace kv::chat {

// One row of a chat list, as layout and painting (no widget): asked for its height at a
// width once, then painted at that width and asked what lies under a point.
class ChatRow {
public:
    enum class Hit { none, row, name, text, image };

    struct PaintContext {
        // Members' pictures and frame layers; none: the fallback discs.
        const core::PictureSet* pictures = nullptr;
        // Right to left (the thumbnail's badge stands at the end corner).
        bool rightToLeft = false;
        // The clock of moving parts (a support name's shimmer), in milliseconds.
        qint64 nowMs = 0;
    };

    virtual ~ChatRow() = default;
    // Lays the row out for the width; returns its height.
    virtual double layout(double width) = 0;
    // Paints the row laid out last into its own coordinates (0, 0 at the top-left).
    virtual void paint(QPainter& p, const PaintContext& context) const = 0;
    [[nodiscard]] virtual Hit hitAt(QPointF point) const = 0;
    // Swiping answers the line; system lines cannot be answered.
    [[nodiscard]] virtual bool canReply() const { return false; }
    // Pictures it paints (avatars, frame layers), for the view to load.
    [[nodiscard]] virtual QStringList pictureUrls() const { return {}; }
    // A big emoji row in the row: its emoji and where it stands (row coordinates); none without.
    [[nodiscard]] virtual std::optional<QStringList> bigEmoji() const { return std::nullopt; }
    [[nodiscard]] virtual QRectF bigEmojiRect() const { return {}; }
    // The part that moves by itself (row coordinates), repainted every frame while in sight; none
    // for a still row.
    [[nodiscard]] virtual std::optional<QRectF> movingRect() const { return std::nullopt; }
    // What the row reads, as text (tests and accessibility).
    [[nodiscard]] virtual QString shownText() const = 0;
};

}  // namespace kv::chat
