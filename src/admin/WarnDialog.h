#pragma once

#include "core/ui/OverlaySheet.h"
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kv::admin {

class MemberActionHost;

// The warning text for one member: "warn" sends the trimmed text through the room's runner
// and closes; with nothing but blanks it stays open and sends nothing.
class WarnDialog final : public QWidget {
    Q_OBJECT
public:
    static WarnDialog* open(MemberActionHost& host, const QString& targetUid);

    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] QPushButton* warnButton() const { return m_warn; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    void send();
    void close();

private:
    WarnDialog(MemberActionHost& host, QString targetUid);

    MemberActionHost& m_host;
    QPointer<QObject> m_hostGuard;
    QString m_targetUid;
    QPointer<core::OverlaySheet> m_sheet;
    QLineEdit* m_field = nullptr;
    QPushButton* m_warn = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kv::admin
