#pragma once

#include "core/i18n/Translator.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::lobby {

// Asks for the room's 4-digit code: digits only, at most four, a wrong-code line when the
// last code was refused. "enter" closes the prompt and hands on a code of exactly four
// characters; any other length sends nothing.
class RoomCodePrompt final : public QWidget {
    Q_OBJECT
public:
    RoomCodePrompt(const core::Translator& t, bool wrong, std::function<void(QString code)> onCode,
                   QWidget* parent = nullptr);

    // Opens the prompt over the context's window.
    static RoomCodePrompt* show(QWidget* context, const core::Translator& t, bool wrong,
                                std::function<void(QString code)> onCode);

    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] QLabel* wrongLine() const { return m_wrong; }
    [[nodiscard]] QPushButton* enterButton() const { return m_enter; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void done();

private:
    QLabel* m_wrong = nullptr;
    QLineEdit* m_field;
    QPushButton* m_cancel;
    QPushButton* m_enter;
};

}  // namespace kv::lobby
