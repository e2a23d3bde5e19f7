/*
 * Shows a centred confirm sheet and turns whichever ending comes first, a button or the sheet's
 * closed signal, into a single call of the caller's function, by emptying the stored function
 * before running it.
 */
#include "games/hand/HandConfirmDialog.h"

#include "core/ui/ModalOverlay.h"
#include "core/ui/OverlaySheet.h"
#include "games/hand/HandTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kv::games {

void handConfirmDialog(QWidget* context, const QString& title, const QString& body, std::function<void(bool)> onAnswer)
{
    if (!context)
        return;
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("handConfirm"));
    auto* layout = new QVBoxLayout(content);
    auto* t = new QLabel(title);
    t->setObjectName(QStringLiteral("handConfirmTitle"));
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    auto* b = new QLabel(body);
    b->setObjectName(QStringLiteral("handConfirmBody"));
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    auto* row = new QHBoxLayout();
    auto* no = new QPushButton(HandTexts::cancel);
    no->setObjectName(QStringLiteral("handConfirmCancel"));
    auto* yes = new QPushButton(HandTexts::confirm);
    yes->setObjectName(QStringLiteral("handConfirmOk"));
    yes->setDefault(true);
    core::ModalOverlay::markCancel(no);
    row->addWidget(no);
    row->addWidget(yes);
    layout->addWidget(t);
    layout->addWidget(b);
    layout->addLayout(row);
    core::OverlaySheet* sheet = core::OverlaySheet::showOver(context, content, core::OverlaySheet::Placement::center,
                                                             true, QStringLiteral("handConfirm"));
    // Without a sheet there is nothing to answer with, so onAnswer is not called at all.
    if (!sheet)
        return;
    // The function sits behind a shared pointer because three connections hold their own copy of
    // finish and must see the same emptied state. An empty onAnswer is skipped by the test inside
    // finish.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onAnswer));
    auto finish = [answer](bool value) {
        if (auto fn = std::exchange(*answer, {}))
            fn(value);
    };
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet, finish] {
        finish(true);
        sheet->closeSheet();
    });
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet, finish] {
        finish(false);
        sheet->closeSheet();
    });
    // If closed follows a button's answer, the holder is already empty and this false goes
    // nowhere. If it comes first, it is the answer.
    QObject::connect(sheet, &core::OverlaySheet::closed, sheet, [finish] { finish(false); });
}

}  // namespace kv::games
