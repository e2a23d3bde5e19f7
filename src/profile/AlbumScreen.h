#pragma once

#include "profile/AlbumPicture.h"
#include "profile/ImagePicker.h"
#include "profile/ProfileContext.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;

namespace kv::core {
class Spinner;
}

namespace kv::profile {

// A member's album: a grid of three columns; a tap opens a picture. On my own, "+" adds one and
// a long press (held 500 ms, or the context menu) deletes one after asking.
class AlbumScreen final : public QWidget {
    Q_OBJECT
public:
    AlbumScreen(const ProfileContext& context, ImageFileChooser chooser, std::function<void()> onBack,
                QWidget* parent = nullptr);
    ~AlbumScreen() override;

    QCoro::Task<> load();
    QCoro::Task<> add();
    QCoro::Task<> remove(QString pictureId);

    [[nodiscard]] const QList<AlbumPicture>& pictures() const { return m_pictures; }
    [[nodiscard]] QList<QWidget*> tiles() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QPushButton* addButton() const { return m_add; }

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void setLoading(bool loading);

    ProfileContext m_context;
    ImageFileChooser m_chooser;
    QList<AlbumPicture> m_pictures;
    QWidget* m_grid = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QLabel* m_empty = nullptr;
    core::Spinner* m_spinner = nullptr;
    QPushButton* m_add = nullptr;
    bool m_loading = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
