#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

namespace kv::games {

// The centre of the board: the last weapon's picture scaled to fit with 6 px padding, or its
// emoji when the picture does not load; empty without a weapon.
class WarDrumsCentreView final : public QWidget {
    Q_OBJECT
public:
    explicit WarDrumsCentreView(QWidget* parent = nullptr);

    void setWeapon(const std::optional<QString>& weaponId);
    [[nodiscard]] const std::optional<QString>& weapon() const { return m_weapon; }
    // What it shows: "" when empty, "picture", or the emoji.
    [[nodiscard]] QString shown() const;

    // The weapon's picture; null when the id is outside the table or the file does not read.
    [[nodiscard]] static QPixmap weaponPicture(const QString& weaponId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> m_weapon;
    QPixmap m_picture;
};

}  // namespace kv::games
