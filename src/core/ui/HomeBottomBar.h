#pragma once

#include "core/i18n/Translator.h"

#include <QPixmap>
#include <QWidget>

#include <array>

namespace kv::core {

// The lobby's floating tab bar: countries, favourites, the brand medallion, search, more.
// Stateless: the caller says which tab is selected and handles the taps.
class HomeBottomBar final : public QWidget {
    Q_OBJECT
public:
    HomeBottomBar(int selected, const Translator& t, QWidget* parent = nullptr);

    void setTranslator(const Translator& t);
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] QString labelOf(int tab) const;
    // The on-screen rectangle of a tab, for tests and accessibility.
    [[nodiscard]] QRect tabRect(int tab) const;

    [[nodiscard]] QSize sizeHint() const override { return {400, 92}; }

Q_SIGNALS:
    void tabTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QRect barRect() const;
    [[nodiscard]] QRect cellRect(int cell) const;
    // The logo at the medallion's size for this device pixel ratio, made once per ratio (the
    // file's own 256 x 256 picture is not kept).
    [[nodiscard]] const QPixmap& medallionLogo(QSize size, qreal dpr);

    int m_selected;
    Translator m_tr;
    QPixmap m_logo;
};

}  // namespace kv::core
