#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kv::games {

class LudoSeatAvatar;

// One seat beside its yard (58 px high): the sit button of an empty seat in the lobby, or the
// avatar, the name and a medal, "absent" or the home dots; the seat in turn has a coloured
// frame and holds the dice in its slot.
class LudoSeatTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 58;

    struct Data {
        int seat = -1;  // -1: no seat in this corner
        QColor colour;
        bool occupied = false;
        bool canSit = false;
        QString name;
        QString avatarFallback;
        QString below;  // medal, "absent" or home dots
        bool inTurn = false;
        bool mirrored = false;
        friend bool operator==(const Data&, const Data&) = default;
    };

    explicit LudoSeatTile(QWidget* parent = nullptr);

    void setData(const Data& data);
    void setOnSit(std::function<void(int)> onSit) { m_onSit = std::move(onSit); }

    [[nodiscard]] const Data& data() const { return m_data; }
    [[nodiscard]] LudoSeatAvatar* avatar() const { return m_avatar; }
    [[nodiscard]] QWidget* diceSlot() const { return m_diceSlot; }
    [[nodiscard]] QPushButton* sitButton() const { return m_sit; }
    [[nodiscard]] QLabel* nameLabel() const { return m_name; }
    [[nodiscard]] QLabel* belowLabel() const { return m_below; }

    // The four dots, the first `home` filled.
    [[nodiscard]] static QString homeDots(int home);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Data m_data;
    std::function<void(int)> m_onSit;
    LudoSeatAvatar* m_avatar;
    QLabel* m_name;
    QLabel* m_below;
    QLabel* m_dash;
    QPushButton* m_sit;
    QWidget* m_diceSlot;
};

}  // namespace kv::games
