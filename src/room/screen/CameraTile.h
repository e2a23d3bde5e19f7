#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QSlider;
class QToolButton;

namespace kv::core {
class Translator;
}
namespace kv::room::sfu {
class Track;
}  // namespace kv::room::sfu
namespace kv::room::sfu::media {
class VideoView;
}  // namespace kv::room::sfu

namespace kv::room {

// A camera window's place, scale and minimised state, kept while a window of its key stays listed.
struct CameraTileState {
    QPointF position;
    double scale = 1.0;
    bool minimised = false;
};

// One floating camera window over the stage: the video fitted on dark grey, drag on the video,
// an upright scale slider (0.5 to 3.0), minimise to a 44 px bar, and its two 30 px bars.
class CameraTile final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString key;
        sfu::Track* track = nullptr;
        QString label;
        bool isMine = false;
        int viewerCount = 0;
        std::function<void()> onClose;
        std::function<void()> onFlip;
        std::function<void()> onReport;
        std::function<void()> onViewers;
    };

    CameraTile(Look look, std::shared_ptr<CameraTileState> state, const core::Translator& t, QWidget* stage);

    // The same key again: new label, count, track and actions; the state stays.
    void update(Look look, const core::Translator& t);
    void place();
    void setScale(double scale);
    void setMinimised(bool minimised);

    [[nodiscard]] const QString& key() const { return m_look.key; }
    [[nodiscard]] const CameraTileState& state() const { return *m_state; }
    [[nodiscard]] sfu::media::VideoView* video() const { return m_video; }
    [[nodiscard]] QToolButton* closeButton() const { return m_close; }
    [[nodiscard]] QToolButton* minimiseButton() const { return m_min; }
    [[nodiscard]] QToolButton* restoreButton() const { return m_restore; }
    [[nodiscard]] QToolButton* flipButton() const { return m_flip; }
    [[nodiscard]] QToolButton* reportButton() const { return m_report; }
    [[nodiscard]] QToolButton* viewersButton() const { return m_viewers; }
    [[nodiscard]] QSlider* scaleSlider() const { return m_slider; }
    [[nodiscard]] QString labelText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applySpec(const core::Translator& t);
    void arrange();

    Look m_look;
    std::shared_ptr<CameraTileState> m_state;
    QPointF m_lastDrag;
    sfu::media::VideoView* m_video = nullptr;
    QWidget* m_top = nullptr;
    QWidget* m_bottom = nullptr;
    QWidget* m_miniBar = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_miniLabel = nullptr;
    QToolButton* m_min = nullptr;
    QToolButton* m_close = nullptr;
    QToolButton* m_restore = nullptr;
    QToolButton* m_miniClose = nullptr;
    QToolButton* m_flip = nullptr;
    QToolButton* m_report = nullptr;
    QToolButton* m_viewers = nullptr;
    QSlider* m_slider = nullptr;
};

}  // namespace kv::room
