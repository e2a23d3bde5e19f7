#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>

namespace kv::core {

// One tappable menu row: the palette colour of its index mixed into a dark base, the icon at the
// start edge, title and optional subtitle, and a chevron pointing in the reading direction.
class GradientMenuTile final : public QAbstractButton {
    Q_OBJECT
public:
    GradientMenuTile(int paletteIndex, QIcon icon, QString title, QString subtitle, std::function<void()> onTap,
                     QWidget* parent = nullptr);

    [[nodiscard]] static QColor paletteColor(int index);
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString subtitle() const { return m_subtitle; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QIcon m_icon;
    QString m_title;
    QString m_subtitle;
};

}  // namespace kv::core
