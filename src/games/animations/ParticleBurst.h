#pragma once

#include "games/animations/BurstParticle.h"

#include <QList>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace kv::games {

// A celebration burst on a 160 x 160 canvas: count particles fly out, fall and fade over 2.2 s,
// then onDone is called once. Pointer input passes through. Removed early, it calls nothing.
class ParticleBurst final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 160;
    static constexpr int kDurationMs = 2200;

    explicit ParticleBurst(int count, std::function<void()> onDone = {}, QWidget* parent = nullptr);
    ~ParticleBurst() override;

    [[nodiscard]] const QList<BurstParticle>& particles() const { return m_particles; }
    [[nodiscard]] QVariantAnimation* animation() { return &m_animation; }
    [[nodiscard]] static qreal alphaAt(qreal p);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QList<BurstParticle> m_particles;
    std::function<void()> m_onDone;
    qreal m_p = 0;
    bool m_started = false;
    QVariantAnimation m_animation;
};

}  // namespace kv::games
