/*
 * Builds the game's confirmation sheets. ludoConfirmDialog lays out the texts and two buttons,
 * shows them over the context and wires the buttons to the sheet; the other functions choose the
 * wording and hand onYes through. Their result is null when no sheet could be shown.
 */
#include "games/ludo/page/LudoDialogs.h"

#include "core/ui/OverlaySheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::games {

core::OverlaySheet* ludoConfirmDialog(QWidget* context, const QString& title, const QString& body,
                                      std::function<void()> onYes)
{
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("ludoConfirmDialog"));
    auto* column = new QVBoxLayout(content);
    auto* head = new QLabel(title, content);
    head->setObjectName(QStringLiteral("title"));
    // The text may hold a player's name, so markup in it must appear as typed.
    head->setTextFormat(Qt::PlainText);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    auto* text = new QLabel(body, content);
    text->setObjectName(QStringLiteral("body"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    auto* no = new QPushButton(QStringLiteral("إلغاء"), content);
    auto* yes = new QPushButton(QStringLiteral("تأكيد"), content);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(no);
    buttons->addWidget(yes);
    column->addWidget(head);
    column->addWidget(text);
    column->addLayout(buttons);
    core::OverlaySheet* sheet = core::OverlaySheet::showOver(context, content, core::OverlaySheet::Placement::center);
    if (!sheet)
        return nullptr;
    // The sheet can be destroyed by other means, so the handlers hold a pointer that turns null
    // with it.
    QPointer<core::OverlaySheet> guard(sheet);
    QObject::connect(no, &QPushButton::clicked, sheet, [guard] {
        if (guard)
            guard->closeSheet();
    });
    // The sheet is asked to close before onYes runs, so an action that leaves the page or opens
    // another sheet does not start under an open dialog. An empty onYes is allowed and only
    // closes.
    QObject::connect(yes, &QPushButton::clicked, sheet, [guard, onYes = std::move(onYes)] {
        if (guard)
            guard->closeSheet();
        if (onYes)
            onYes();
    });
    return sheet;
}

// playingAndSeated only picks the body text; what leaving does is up to onYes.
core::OverlaySheet* ludoLeaveDialog(QWidget* context, bool playingAndSeated, std::function<void()> onYes)
{
    return ludoConfirmDialog(context, QStringLiteral("الخروج من اللعبة؟"),
                             playingAndSeated ? QStringLiteral("سيلعب بوت مكانك. تستعيد مقعدك إن عدت قبل نهاية المباراة.")
                                              : QStringLiteral("ستخرج من اللعبة."),
                             std::move(onYes));
}

core::OverlaySheet* ludoKickDialog(QWidget* context, const QString& name, std::function<void()> onYes)
{
    return ludoConfirmDialog(context, QStringLiteral("طرد ") + name + QStringLiteral("؟"),
                             QStringLiteral("يخرج من اللعبة ولا يعود إليها حتّى تُغلق."), std::move(onYes));
}

core::OverlaySheet* ludoCloseGameDialog(QWidget* context, std::function<void()> onYes)
{
    return ludoConfirmDialog(context, QStringLiteral("إغلاق اللعبة؟"), QStringLiteral("تنتهي المباراة ويخرج الجميع."),
                             std::move(onYes));
}

}  // namespace kv::games
