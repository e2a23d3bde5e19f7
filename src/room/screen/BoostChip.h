#pragma once

#include <QWidget>

#include <optional>

namespace kv::room {

// The rocket boost's time left ("🚀 mm:ss") on a white pill; never takes clicks.
class BoostChip final : public QWidget {
    Q_OBJECT
public:
    explicit BoostChip(QWidget* parent = nullptr);

    // Shown while until is later than now (both in ms since the epoch).
    void setRemaining(std::optional<qint64> untilMs, qint64 nowMs);
    [[nodiscard]] QString text() const { return m_text; }
    // Minutes and seconds within the hour, two digits each.
    [[nodiscard]] static QString formatLeft(qint64 leftMs);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

}  // namespace kv::room
