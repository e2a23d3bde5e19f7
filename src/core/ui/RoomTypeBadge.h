#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kv::core {

// The round room-type emblem: a gold ring and crown for "royal", a silver ring and shield for
// "silver", otherwise a ring and a generic icon in the given colour.
class RoomTypeBadge final : public QWidget {
    Q_OBJECT
public:
    RoomTypeBadge(QColor color, QString roomType, QWidget* parent = nullptr);
    [[nodiscard]] QString roomType() const { return m_type; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QString m_type;
};

}  // namespace kv::core
