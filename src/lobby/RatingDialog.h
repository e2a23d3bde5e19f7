#pragma once

#include "core/i18n/CoreEnums.h"
#include "core/ui/ScrimOverlay.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kv::core {
class ApiClient;
class Spinner;
}  // namespace kv::core

namespace kv::lobby {

// Rates the app or, for the kind "support", the support team: one to five stars and an
// optional comment, sent with RatingApi::submitRating and reported through the result dialog.
// Shown over the calling view's window; a tap beside the card closes it, and a dialog closed
// while its request runs reports nothing.
class RatingDialog final : public core::ScrimOverlay {
    Q_OBJECT
public:
    static constexpr int kStarSize = 38;
    static constexpr int kMaxComment = 500;
    static constexpr int kMaxCommentLines = 3;

    RatingDialog(QWidget& window, core::ApiClient& api, QString kind, core::AppLang language);

    [[nodiscard]] const QString& kind() const { return m_kind; }
    [[nodiscard]] int stars() const { return m_stars; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QPushButton* starButton(int n) const;  // 1..5
    [[nodiscard]] QPlainTextEdit* commentField() const { return m_comment; }
    [[nodiscard]] QPushButton* sendButton() const { return m_send; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    void setStars(int n);
    void send();

Q_SIGNALS:
    // A send ended: true when the server took the rating.
    void sendFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setBusy(bool busy);
    void refresh();
    void fitComment();

    core::ApiClient& m_api;
    QString m_kind;
    core::AppLang m_language;
    int m_stars = 0;
    bool m_busy = false;
    QWidget* m_card = nullptr;
    QLabel* m_title = nullptr;
    QList<QPushButton*> m_starButtons;
    QPlainTextEdit* m_comment = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_send = nullptr;
    core::Spinner* m_spinner = nullptr;
};

// Opens the rating dialog over the context's window and returns at once; nullptr without a
// context.
RatingDialog* showRatingDialog(QWidget* context, core::ApiClient& api, const QString& kind, core::AppLang language);

}  // namespace kv::lobby
