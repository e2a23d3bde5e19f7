#pragma once

#include "core/i18n/CoreEnums.h"

#include <QDialog>
#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv::core {
class Preferences;
}

namespace kv::room {

// The dialog of the ten quick phrases: one row per key F1 to F10 with its text and a send
// button; Save stores all ten, a row's send stores all ten and closes with that row's text.
class QuickPhrasesEditor final : public QDialog {
    Q_OBJECT
public:
    QuickPhrasesEditor(core::Preferences* preferences, core::AppLang lang, QWidget* parent = nullptr);

    // One field per slot once the stored phrases have loaded; empty before.
    [[nodiscard]] const QList<QLineEdit*>& phraseFields() const { return m_fields; }
    [[nodiscard]] QList<QToolButton*> sendButtons() const { return m_sends; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    // The phrase to send when the dialog closed with one.
    [[nodiscard]] const std::optional<QString>& result() const { return m_result; }

    // Stores the ten fields' texts (trimmed by the store); false when the store failed.
    bool saveAll();
    void sendRow(int index);

Q_SIGNALS:
    void loaded();

private:
    void populate();

    core::Preferences* m_preferences;
    core::AppLang m_lang;
    QWidget* m_content = nullptr;
    QWidget* m_progress = nullptr;
    QList<QLineEdit*> m_fields;
    QList<QToolButton*> m_sends;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    std::optional<QString> m_result;
};

// Shows the editor as a modal dialog over the context; the phrase a row's send chose, or none.
QCoro::Task<std::optional<QString>> openQuickPhrasesEditor(QWidget* context, core::AppLang lang,
                                                            core::Preferences* preferences);

}  // namespace kv::room
