#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace kv::cosmetics {

// A rocket fired in another room: a card that enters from the right, rests, and leaves to the
// left over 3.4 s, over the whole window and letting every click through. onDone runs once,
// when the run completes, never after the banner is gone.
class SlidingBanner final : public QWidget {
    Q_OBJECT
public:
    static constexpr int runMs = 3400;

    SlidingBanner(QString title, QString subtitle, std::function<void()> onDone, QWidget& window);

    void start();

    // The card's horizontal offset, as a fraction of the window's width, and its opacity at
    // progress t (0..1).
    [[nodiscard]] static double offsetAt(double t);
    [[nodiscard]] static double opacityAt(double t);

    [[nodiscard]] double progress() const;
    [[nodiscard]] QRectF cardRect() const;
    [[nodiscard]] QStringList titleLines() const;
    [[nodiscard]] QStringList subtitleLines() const;
    [[nodiscard]] QVariantAnimation& animation() { return m_run; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_title, m_subtitle;
    std::function<void()> m_onDone;
    QVariantAnimation m_run;
    bool m_done = false;
};

}  // namespace kv::cosmetics
