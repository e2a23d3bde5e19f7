#pragma once

#include "core/ui/OverlaySheet.h"
#include "admin/MemberSheetItems.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kv::admin {

class MemberActionHost;

// Everything I may do with one member, as a bottom sheet over the room (scrolling, at most 0.8
// of the window's height). Its rows come from visibleItems over the inputs fixed at opening and
// my access; each row's effect runs through the room page. Every row but ignore and the two
// bans closes the sheet first.
class UserActionSheet final : public QWidget {
    Q_OBJECT
public:
    static UserActionSheet* open(MemberActionHost& host, MemberSheetInputs inputs);

    [[nodiscard]] const MemberSheetInputs& inputs() const { return m_inputs; }
    [[nodiscard]] const QList<MemberItem>& items() const { return m_items; }
    [[nodiscard]] QLabel* header() const { return m_header; }
    // The row of an item (the first, for a divider); null when it is not shown.
    [[nodiscard]] QPushButton* row(MemberItem item) const;
    // The translated titles of the rows with an action, in order.
    [[nodiscard]] QStringList rowTitles() const;
    [[nodiscard]] core::OverlaySheet* sheet() const { return m_sheet; }
    // What a tap on the row does.
    void activate(MemberItem item);
    void close();

private:
    UserActionSheet(MemberActionHost& host, MemberSheetInputs inputs);
    void runServer(MemberItem item);
    void askBan(bool everywhere);

    MemberActionHost& m_host;
    QPointer<QObject> m_hostGuard;
    MemberSheetInputs m_inputs;
    QList<MemberItem> m_items;
    QLabel* m_header = nullptr;
    QList<std::pair<MemberItem, QPushButton*>> m_rows;
    QPointer<core::OverlaySheet> m_sheet;
};

}  // namespace kv::admin
