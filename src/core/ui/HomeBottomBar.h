#pragma once

#include "core/i18n/Translator.h"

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

    int m_selected;
    Translator m_tr;
};

}  // namespace kv::core
