#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;
class QToolButton;

namespace kv::cosmetics {

// The room's announcement at the top of the page: a pulsing megaphone, the title, the admin's
// text (plain, at most 12 lines) and a close button. Showing and hiding fade and slide; the
// last text stays on the card while it leaves, and a hidden banner lets every click through.
class AnnouncementBanner final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxLines = 12;
    static constexpr int fadeMs = 300;
    static constexpr int slideMs = 380;
    static constexpr int pulseMs = 1600;

    explicit AnnouncementBanner(QWidget* parent = nullptr);

    // None hides it; a text shows it (and is kept).
    void setAnnouncement(const std::optional<QString>& text, const QString& title);
    // Where the banner sits while shown; it slides up from there when hidden.
    void setHome(const QRect& home);

    [[nodiscard]] QString keptText() const { return m_kept; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] bool wanted() const { return m_wanted; }
    // The lines the card shows (the last one elided when the text is longer).
    [[nodiscard]] QStringList shownLines() const;
    [[nodiscard]] double pulseScale() const;
    [[nodiscard]] QRectF cardRect() const;
    [[nodiscard]] QToolButton* closeButton() const { return m_close; }
    // Runs the show or hide to its end at once.
    void finishAnimations();

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Layout;
    [[nodiscard]] Layout layoutFor(int width) const;
    void animateTo(bool shown);
    void place();

    QToolButton* m_close;
    QGraphicsOpacityEffect* m_opacity;
    QVariantAnimation m_fade, m_slide, m_pulse;
    QString m_kept, m_title;
    QRect m_home;
    bool m_wanted = false;
};

}  // namespace kv::cosmetics
