#pragma once

#include <QObject>

#include <functional>

namespace kv::room {

// Enter or the keypad's Enter sends (key down only, no repeats); with Shift held, and for every
// other key, the field gets the event.
class ChatSendOnEnter final : public QObject {
    Q_OBJECT
public:
    ChatSendOnEnter(QObject* field, std::function<void()> submit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_submit;
};

}  // namespace kv::room
