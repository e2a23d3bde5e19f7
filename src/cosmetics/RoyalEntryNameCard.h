#pragma once

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <optional>

namespace kv::cosmetics {

class RoyalCard;

// The entering member's royal card at the bottom of the room: it slides in from the right,
// rests, and leaves to the left within the entry's time, then stays invisible until the room
// removes it. Fills its parent and lets every tap through.
class RoyalEntryNameCard final : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString name;
        std::optional<int> entryMs;
        std::optional<QString> cardDesign;
    };
    explicit RoyalEntryNameCard(Params params, QWidget* parent = nullptr);
    ~RoyalEntryNameCard() override;

    // Starts the motion; once.
    void start();
    [[nodiscard]] RoyalCard* card() const { return m_card; }
    [[nodiscard]] std::chrono::milliseconds duration() const { return m_duration; }
    // Drives the motion to a time since the start (what the animation's clock does).
    void setElapsed(std::chrono::milliseconds t);
    [[nodiscard]] QVariantAnimation& animation() { return m_motion; }

    static constexpr int kSidePadding = 12, kBottomPadding = 26;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void place();

    RoyalCard* m_card = nullptr;
    std::chrono::milliseconds m_duration;
    std::chrono::milliseconds m_elapsed{0};
    QVariantAnimation m_motion;
};

}  // namespace kv::cosmetics
