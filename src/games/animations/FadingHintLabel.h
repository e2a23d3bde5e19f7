#pragma once

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace kv::games {

// A small hint chip that fades in over 180 ms: at most two lines, the rest elided, shown as
// plain text; nothing at all without a text. Pointer input passes through.
class FadingHintLabel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 180;
    static constexpr int kMaxLines = 2;

    explicit FadingHintLabel(std::optional<QString> text = std::nullopt, QWidget* parent = nullptr);
    ~FadingHintLabel() override;

    void setText(std::optional<QString> text);
    [[nodiscard]] std::optional<QString> text() const { return m_text; }
    // The lines as drawn at the current width.
    [[nodiscard]] QStringList shownLines() const;
    [[nodiscard]] qreal opacity() const { return m_opacity; }
    [[nodiscard]] QVariantAnimation* animation() { return &m_animation; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] QStringList linesFor(int textWidth) const;

    std::optional<QString> m_text;
    qreal m_opacity = 0;
    QVariantAnimation m_animation;
};

}  // namespace kv::games
