#pragma once

#include <QWidget>

#include <chrono>
#include <functional>

class QLabel;

namespace kv::room {

// Stands in for an overlay a later part of the client draws (entry videos, rocket, sliding
// banner): shows its name for its time over the window, then calls onDone once.
class SeamOverlay final : public QWidget {
    Q_OBJECT
public:
    SeamOverlay(QWidget& window, QString name, std::chrono::milliseconds time, std::function<void()> onDone);
    ~SeamOverlay() override;

    [[nodiscard]] QString name() const { return m_name; }
    // Ends it now (what its timer does).
    void finish();

private:
    QString m_name;
    std::function<void()> m_onDone;
};

}  // namespace kv::room
