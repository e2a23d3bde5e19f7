#pragma once

#include "core/ui/ScrimOverlay.h"

#include <QString>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace kv::core {
class Translator;
}

namespace kv::admin {

// The report dialog over the room: a reason of at most 300 characters, "cancel" and
// "report_send". The answer is the typed text (untrimmed, maybe empty), none when cancelled or
// dismissed; it is given once.
class ReportRoomDialog final : public core::ScrimOverlay {
    Q_OBJECT
public:
    static constexpr int kMaxReason = 300;

    ReportRoomDialog(QWidget& window, const core::Translator& t, std::function<void(std::optional<QString>)> onAnswer);
    ~ReportRoomDialog() override;

    [[nodiscard]] QPlainTextEdit* field() const { return m_field; }
    [[nodiscard]] QPushButton* sendButton() const { return m_send; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

private:
    void answer(std::optional<QString> text);

    std::function<void(std::optional<QString>)> m_onAnswer;
    QPlainTextEdit* m_field = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kv::admin
