#pragma once

#include "music/MusicSceneIconState.h"

#include <QWidget>

namespace kv::music {

// The music scene in a 78 x 78 box, animated by its own clock while it is shown.
class MusicSceneIcon final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 78;

    explicit MusicSceneIcon(QWidget* parent = nullptr);

    [[nodiscard]] MusicSceneIconState& state() { return m_state; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    MusicSceneIconState m_state;
    double m_paintedT = -1;
};

}  // namespace kv::music
