#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace kv::room {

// Waits for a callback-style dialog or sheet: open gets the answer function, which the dialog
// calls once (-1 when dismissed). A dialog that goes away without answering answers -1.
class ChoiceWait final : public QObject {
    Q_OBJECT
public:
    static QCoro::Task<int> wait(std::function<void(std::function<void(int)>)> open);

Q_SIGNALS:
    void answered();

private:
    bool m_done = false;
    int m_answer = -1;
};

}  // namespace kv::room
