#pragma once

#include "games/ludo/LudoBoardInputs.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kv::games {

class LudoPawn;

// The square ludo board: the painted board from a cached pixmap beneath one child pawn per
// piece. Pawns are keyed "p<seat>_<piece>" and glide to their new place on every change.
class LudoBoard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGlideMs = 130;
    static constexpr int kPulseMs = 700;

    explicit LudoBoard(QWidget* parent = nullptr);
    ~LudoBoard() override;

    void setInputs(const LudoBoardInputs& inputs);
    // Called with the piece index when a movable pawn is tapped.
    void setOnMove(std::function<void(int)> onMove);

    [[nodiscard]] const LudoBoardInputs& inputs() const { return m_inputs; }
    [[nodiscard]] LudoPawn* pawn(const QString& key) const;
    [[nodiscard]] QList<LudoPawn*> pawnsInDrawOrder() const;
    [[nodiscard]] double cellSize() const;
    [[nodiscard]] QRectF boardRect() const;
    // How often the board pixmap was painted afresh.
    [[nodiscard]] int boardRenders() const { return m_boardRenders; }
    [[nodiscard]] double pulse() const { return m_pulse; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return width; }
    [[nodiscard]] QSize sizeHint() const override { return {360, 360}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void place(bool animate);
    void ensureBoardPixmap();

    LudoBoardInputs m_inputs;
    std::function<void(int)> m_onMove;
    QHash<QString, QPointer<LudoPawn>> m_pawns;
    QList<QString> m_drawOrder;
    QPixmap m_boardPixmap;
    int m_pixmapTurns = -1;
    QSet<int> m_pixmapColours;
    int m_boardRenders = 0;
    double m_pulse = 0.0;
    QVariantAnimation* m_pulseAnimation = nullptr;
};

}  // namespace kv::games
