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

namespace kv::profile {

// The new-story sheet: a picture (shown 180 high, cropped to cover), a text of at most two lines
// and 300 characters, "choose_image" and "publish". It closes only on a published story; a
// story that exists already, a refusal or a failure keep it open with what was entered.
class AddStoryDialog final : public QWidget {
    Q_OBJECT
public:
    AddStoryDialog(const ProfileContext& context, ImageFileChooser chooser, QWidget* parent = nullptr);
    ~AddStoryDialog() override;

    void chooseImage();
    QCoro::Task<> publish();

    [[nodiscard]] QPlainTextEdit* textField() const { return m_text; }
    [[nodiscard]] QPushButton* imageButton() const { return m_choose; }
    [[nodiscard]] QPushButton* publishButton() const { return m_publish; }
    [[nodiscard]] QLabel* preview() const { return m_preview; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool hasImage() const { return m_image.has_value(); }

Q_SIGNALS:
    void published();

private:
    void setBusy(bool busy);
    void showPreview();

    ProfileContext m_context;
    ImageFileChooser m_chooser;
    std::optional<QString> m_image;
    QLabel* m_preview = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_publish = nullptr;
    bool m_busy = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Opens the sheet over the context's window; true only after a successful publish.
QCoro::Task<bool> showAddStoryDialog(QWidget* context, const ProfileContext& profile, ImageFileChooser chooser);

}  // namespace kv::profile
