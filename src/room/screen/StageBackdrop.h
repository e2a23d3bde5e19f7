#pragma once

#include <QImage>
#include <QWidget>

namespace kv::room {

// The stage's lowest layer: the room's background picture covering it, centred, not repeated;
// empty while there is none. It takes no pointer input.
class StageBackdrop final : public QWidget {
    Q_OBJECT
public:
    explicit StageBackdrop(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    [[nodiscard]] const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

}  // namespace kv::room
