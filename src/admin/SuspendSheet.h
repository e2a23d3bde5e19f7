#pragma once

#include "core/ui/OverlaySheet.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;

namespace kv::core {
struct RoomAccess;
}  // namespace kv::core

namespace kv::admin {

class MemberActionHost;

// Suspends a member's microphone, chat or camera: one row per feature I may block (reading
// "unsuspend_..." when it is blocked), and "suspend_all". Built from the blocks of the moment
// it opens.
class SuspendSheet final : public QWidget {
    Q_OBJECT
public:
    static SuspendSheet* open(MemberActionHost& host, const QString& targetUid);

    // The features "mic", "chat", "cam" in order, each shown only with its right.
    [[nodiscard]] static QStringList shownFeatures(const core::RoomAccess& access);
    // "suspend_all": block every feature when any of the three is not blocked, else unblock;
    // one call per feature my access allows. Returns the (feature, block) pairs in order.
    [[nodiscard]] static QList<std::pair<QString, bool>> suspendAllCalls(const core::RoomAccess& access,
                                                                        const QList<bool>& blocked);

    [[nodiscard]] QPushButton* row(const QString& feature) const;
    [[nodiscard]] QPushButton* allRow() const { return m_all; }
    void tapFeature(const QString& feature);
    void tapAll();

private:
    SuspendSheet(MemberActionHost& host, QString targetUid);
    void start(const QString& feature, bool block);
    void close();

    MemberActionHost& m_host;
    QPointer<QObject> m_hostGuard;
    QString m_targetUid;
    QList<bool> m_blocked;  // mic, chat, cam at the moment of opening
    QPointer<core::OverlaySheet> m_sheet;
    QList<std::pair<QString, QPushButton*>> m_rows;
    QPushButton* m_all = nullptr;
};

}  // namespace kv::admin
