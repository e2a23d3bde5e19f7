#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;

namespace kv::room {

class RoomSessionController;

// Until the room screen exists: the session's state and its chat lines as plain text. Owns
// the session and disposes it when it goes.
class RoomSessionView final : public QWidget {
    Q_OBJECT
public:
    explicit RoomSessionView(std::unique_ptr<RoomSessionController> session, QWidget* parent = nullptr);
    ~RoomSessionView() override;

    [[nodiscard]] RoomSessionController& session() { return *m_session; }
    [[nodiscard]] QString stateText() const;
    [[nodiscard]] QString linesText() const;

private:
    void refresh();

    std::unique_ptr<RoomSessionController> m_session;
    QLabel* m_state;
    QPlainTextEdit* m_lines;
};

}  // namespace kv::room
