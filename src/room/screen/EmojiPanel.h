#pragma once

#include <QWidget>

class QGridLayout;

namespace kv::room {

// The room's emoji grid: the table's emoji in 8 equal columns, 26 px each, scrolling. A tap
// reports the emoji and leaves the panel open.
class EmojiPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    static constexpr int kDefaultHeight = 280;

    // Height: the last keyboard height when above 0, else 280.
    explicit EmojiPanel(int lastKeyboardHeight, QWidget* parent = nullptr);

    [[nodiscard]] QGridLayout* grid() const { return m_grid; }

Q_SIGNALS:
    void emojiChosen(const QString& emoji);

private:
    QGridLayout* m_grid = nullptr;
};

}  // namespace kv::room
