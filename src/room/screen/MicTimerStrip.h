#pragma once

#include "core/feeds/SupportAppearance.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace kv::room {

// Who holds the microphone and how long is left, in the top bar; nothing (size 0) while
// nobody holds the primary place. The ring turns with the room's 3 s animation.
class MicTimerStrip final : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString label;          // the primary speaker's name, or "co_speaker"
        QString remaining;      // "open_time" or the formatted time
        QColor color;
        bool supportLook = false;
        friend bool operator==(const Content&, const Content&) = default;
    };

    explicit MicTimerStrip(QWidget* parent = nullptr);

    void setContent(const std::optional<Content>& content, const core::SupportAppearance& appearance);
    void setRingPosition(double t);
    [[nodiscard]] const std::optional<Content>& content() const { return m_content; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Content> m_content;
    core::SupportAppearance m_appearance;
    double m_ring = 0;
};

}  // namespace kv::room
