#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::core {
class Spinner;
}

namespace kv::admin {

class ModeratorsScreen;

// Looks a member code up and adopts a free one into the room. It lives as long as its page,
// across reloads, and keeps the typed code and the last answer in the page's state.
class OrangeCodeCard final : public QWidget {
    Q_OBJECT
public:
    explicit OrangeCodeCard(ModeratorsScreen& screen, QWidget* parent = nullptr);

    QCoro::Task<> lookup();
    QCoro::Task<> adopt();

    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] QPushButton* lookupButton() const { return m_lookup; }
    [[nodiscard]] QWidget* answerRow() const { return m_answerRow; }
    [[nodiscard]] QLabel* answerName() const { return m_name; }
    [[nodiscard]] QLabel* answerStatus() const { return m_status; }
    [[nodiscard]] QPushButton* adoptButton() const { return m_adopt; }

    // Shows the page state's answer and busy flag.
    void refresh();
    void retranslate();

private:
    QPointer<ModeratorsScreen> m_screen;
    QLabel* m_header = nullptr;
    QLineEdit* m_field = nullptr;
    QPushButton* m_lookup = nullptr;
    core::Spinner* m_spinner = nullptr;
    QWidget* m_answerRow = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_adopt = nullptr;
};

}  // namespace kv::admin
