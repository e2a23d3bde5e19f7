#pragma once

#include "profile/ImagePicker.h"
#include "profile/ProfileContext.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kv::core {
class OverlaySheet;
}

namespace kv::profile {

// The new-post sheet: a text, one picture, "publish". It closes only once the post is made
// (answering true); a refusal or failure keeps it open with its text and picture and says why.
class PostComposer final : public QWidget {
    Q_OBJECT
public:
    PostComposer(const ProfileContext& context, ImageFileChooser chooser, QWidget* parent = nullptr);
    ~PostComposer() override;

    // Opens the sheet over the context's window; true once a post was published.
    static QCoro::Task<bool> ask(QWidget* context, const ProfileContext& profile, ImageFileChooser chooser);

    void pickPicture();
    QCoro::Task<> publish();

    [[nodiscard]] QPlainTextEdit* textField() const { return m_text; }
    [[nodiscard]] QPushButton* pictureButton() const { return m_pictureButton; }
    [[nodiscard]] QPushButton* publishButton() const { return m_publish; }
    [[nodiscard]] QLabel* attachedLabel() const { return m_attached; }
    [[nodiscard]] bool hasPicture() const { return m_picture.has_value(); }

Q_SIGNALS:
    void published();

private:
    void setBusy(bool busy);

    ProfileContext m_context;
    ImageFileChooser m_chooser;
    std::optional<QString> m_picture;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_pictureButton = nullptr;
    QLabel* m_attached = nullptr;
    QPushButton* m_publish = nullptr;
    bool m_busy = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
