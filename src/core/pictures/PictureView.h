#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace kv::core {

class DiskImageCache;

// A picture by URL from the picture cache, drawn to fill the view (cropped to keep its shape),
// optionally cut to a circle. A memory hit shows at once; a failed load shows the error look.
class PictureView final : public QWidget {
    Q_OBJECT
public:
    enum class State { empty, loading, shown, failed };

    explicit PictureView(DiskImageCache& cache, QWidget* parent = nullptr);

    void setUrl(const QString& url);
    [[nodiscard]] QString url() const { return m_url; }
    void setCircular(bool circular);
    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QImage picture() const { return m_picture; }

Q_SIGNALS:
    void stateChanged(kv::core::PictureView::State state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setState(State state);

    DiskImageCache& m_cache;
    QString m_url;
    QImage m_picture;
    bool m_circular = false;
    State m_state = State::empty;
    quint64 m_generation = 0;
};

}  // namespace kv::core
