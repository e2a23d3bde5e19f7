#pragma once

#include "admin/LogCard.h"
#include "core/i18n/CoreEnums.h"
#include "core/i18n/Translator.h"
#include "core/ui/ModalOverlay.h"

#include <QJsonObject>
#include <QList>

#include <qcoro/qcorotask.h>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

class LogCardModel;

// The form the room's list pages share: a title bar with the back button and an optional
// action, then a progress indicator while loading, "retry — <error>" with a "retry" button on
// failure, the empty text, or the rows in the server's order as cards. It covers its window and
// deletes itself when left; an answer that comes after that is dropped.
class ListPage : public core::ModalOverlay {
    Q_OBJECT
public:
    enum class State { loading, error, empty, rows };

    ListPage(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language, const char* titleKey,
             const char* emptyKey);
    ~ListPage() override;

    // Loads the rows again (start, "retry").
    void reload();
    // Leaves the page (back, Escape).
    void leave();

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] const QString& errorText() const { return m_error; }
    [[nodiscard]] const QList<QJsonObject>& rows() const { return m_rows; }
    [[nodiscard]] QList<LogCard> cards() const;
    [[nodiscard]] const QString& roomId() const { return m_roomId; }
    [[nodiscard]] core::AppLang language() const { return m_language; }
    [[nodiscard]] core::ApiClient& api() const { return m_api; }

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }
    [[nodiscard]] QToolButton* actionButton() const { return m_action; }
    [[nodiscard]] QListView* listView() const { return m_list; }

    // What a tap, the text button and the copy gesture do on a row (public for the view's
    // handlers and for tests).
    void tapRow(int row);
    void pressRowButton(int row);
    void copyRow(int row);

Q_SIGNALS:
    // A load ended (rows, empty or error).
    void loaded();

protected:
    // The page's call: the rows to show, or a throw.
    virtual QCoro::Task<QList<QJsonObject>> fetch(core::ApiClient& api) = 0;
    [[nodiscard]] virtual LogCard present(const QJsonObject& row) const = 0;
    virtual void onTap(int) {}
    virtual void onButton(int) {}
    // The title bar's action: shown when this is true and there are rows.
    [[nodiscard]] virtual bool offersAction() const { return false; }
    virtual void onAction() {}

    // Presents the rows again (after a local change such as a ban).
    void refreshCards();
    void setActionLabel(const QString& label, const QString& glyph);
    [[nodiscard]] const core::Translator& translator() const { return m_t; }

    void onCancel() override { leave(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> runLoad();
    void show(State state);

    core::ApiClient& m_api;
    QString m_roomId;
    core::AppLang m_language;
    core::Translator m_t;
    const char* m_emptyKey;
    State m_state = State::loading;
    QString m_error;
    QList<QJsonObject> m_rows;
    quint64 m_loadSerial = 0;
    bool m_leaving = false;

    QWidget* m_panel = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_action = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_spinner = nullptr;
    QWidget* m_errorView = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_retry = nullptr;
    QLabel* m_empty = nullptr;
    QListView* m_list = nullptr;
    LogCardModel* m_model = nullptr;
    QTimer* m_longPress = nullptr;
    int m_pressedRow = -1;
};

}  // namespace kv::admin
