#pragma once

#include "core/i18n/Translator.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace kv::lobby {

// The alert of a refused entry: a tinted icon over its texts and one "ok". A tap outside
// closes it like "ok"; nothing else happens and the entry sheet stays ready.
class EntryNotice final : public QWidget {
    Q_OBJECT
public:
    EntryNotice(const core::Translator& t, QColor tint, const QString& title, const QString& body,
                QWidget* parent = nullptr);

    // A smaller, muted line under the texts (the lock reason).
    void addNote(const QString& text);

    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] QColor tint() const { return m_tint; }
    [[nodiscard]] QPushButton* okButton() const { return m_ok; }

Q_SIGNALS:
    void done();

private:
    QLabel* addText(const QString& text, bool strong, bool muted);

    QColor m_tint;
    QWidget* m_icon;
    QList<QLabel*> m_labels;
    QPushButton* m_ok;
};

// Each opens its notice over the context's window and returns it (null without a context).
EntryNotice* showAccountInUseDialog(QWidget* context, const core::Translator& t);
EntryNotice* showRoomExpiredDialog(QWidget* context, const core::Translator& t);
EntryNotice* showRoomSuspendedDialog(QWidget* context, const core::Translator& t);
EntryNotice* showBanDialog(QWidget* context, const core::Translator& t, bool global);
EntryNotice* showRoomLockedDialog(QWidget* context, const core::Translator& t, const std::optional<QString>& reason);

}  // namespace kv::lobby
