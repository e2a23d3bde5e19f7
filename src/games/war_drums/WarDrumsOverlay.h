#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace kv::games {

// An animated view laid over the whole page that lets pointer input through, runs one
// animation from 0 to 1 and deletes itself when it ends (or stops when removed earlier).
class WarDrumsOverlay : public QWidget {
    Q_OBJECT
public:
    WarDrumsOverlay(std::chrono::milliseconds duration, QWidget* parent);
    ~WarDrumsOverlay() override;

    [[nodiscard]] QVariantAnimation& animation() { return m_animation; }
    [[nodiscard]] qreal progress() const { return m_progress; }

Q_SIGNALS:
    void done();

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void paintAt(QPainter& p, qreal t) = 0;

private:
    QVariantAnimation m_animation;
    qreal m_progress = 0;
};

}  // namespace kv::games
