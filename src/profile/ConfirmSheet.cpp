/*
 * Builds a small confirmation card, shows it in an OverlaySheet and suspends until that sheet is
 * closed. The buttons do not resume the coroutine directly: they close the sheet, and the delete
 * button first records its answer in a shared flag that is returned at the end.
 */
#include "profile/ConfirmSheet.h"

#include "core/i18n/Translator.h"
#include "core/ui/OverlaySheet.h"
#include "profile/SheetWait.h"

#include <qcoro/qcorosignal.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kv::profile {

QCoro::Task<bool> confirmDeletion(QWidget* context, const core::Translator& t, QString question)
{
    if (!context)
        co_return false;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("confirmDelete"));
    content->setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(content);
    auto* title = new QLabel(t.tr("delete_confirm"), content);
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    auto* text = new QLabel(question, content);
    // With an empty question the text is hidden and the card shows just its title and buttons.
    text->setVisible(!question.isEmpty());
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(t.tr("cancel"), content);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* remove = new QPushButton(t.tr("delete"), content);
    remove->setObjectName(QStringLiteral("confirm"));
    remove->setStyleSheet(QStringLiteral("color: #E53935;"));
    row->addWidget(cancel);
    row->addWidget(remove);
    column->addLayout(row);
    // A QPointer turns null when the sheet is destroyed, so the handlers can test it before
    // closing.
    QPointer<core::OverlaySheet> sheet =
        core::OverlaySheet::showOver(context, content, core::OverlaySheet::Placement::center);
    if (!sheet)
        co_return false;
    // Starts as false, so every way of closing other than the delete button counts as a refusal.
    auto answer = std::make_shared<bool>(false);
    // The flag is set before closing; the other way round, the waiting coroutine could read it too
    // early.
    QObject::connect(remove, &QPushButton::clicked, sheet, [answer, sheet] {
        *answer = true;
        if (sheet)
            sheet->closeSheet();
    });
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] {
        if (sheet)
            sheet->closeSheet();
    });
    co_await untilClosed(sheet);
    co_return *answer;
}

}  // namespace kv::profile
