#pragma once

#include <QObject>

class QAbstractScrollArea;

namespace kv::core {

// The desktop form of pull-to-refresh on a scrolling area: F5, or a firm scroll up (three
// wheel notches) while it is at the top.
class PullToRefresh final : public QObject {
    Q_OBJECT
public:
    static constexpr int kThreshold = 360;

    explicit PullToRefresh(QAbstractScrollArea& area);

    // While inactive, F5 and the wheel pass through untouched.
    void setActive(bool on) { m_active = on; }
    [[nodiscard]] bool active() const { return m_active; }

Q_SIGNALS:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractScrollArea& m_area;
    int m_pull = 0;
    bool m_active = true;
};

}  // namespace kv::core
