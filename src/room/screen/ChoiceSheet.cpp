/*
 * Builds a column of buttons, shows it in an OverlaySheet and passes one answer to the callback. A
 * click, the sheet's destruction and a failed showing all go through the same one-shot function,
 * where the first answer wins.
 */
#include "room/screen/ChoiceSheet.h"

#include "core/ui/OverlaySheet.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kv::room {

core::OverlaySheet* showChoiceSheet(QWidget* context, const QString& name, const QString& title,
                                    const QList<ChoiceSheetRow>& rows, std::function<void(int)> onChoice)
{
    // Shared, because the lambda is copied into each connection and all copies must see that the
    // answer is spent.
    auto answer = std::make_shared<std::function<void(int)>>(std::move(onChoice));
    auto once = [answer](int i) {
        if (*answer) {
            // Emptied before the call, so a callback that brings the sheet down cannot be entered
            // twice. A tap on row 2 runs f(2); the later once(-1) finds nothing to call.
            auto f = std::move(*answer);
            *answer = nullptr;
            f(i);
        }
    };
    auto* content = new QWidget;
    content->setObjectName(name);
    // The selector by object name keeps the white background and the rounded corners off the child
    // widgets.
    content->setStyleSheet(QStringLiteral("#%1{background:white; border-top-left-radius:16px; "
                                          "border-top-right-radius:16px;}").arg(name));
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(12, 12, 12, 12);
    if (!title.isEmpty()) {
        auto* t = new QLabel(title, content);
        t->setTextFormat(Qt::PlainText);
        t->setStyleSheet(QStringLiteral("font-weight:700; font-size:15px;"));
        col->addWidget(t);
    }
    QList<QPushButton*> buttons;
    for (const ChoiceSheetRow& r : rows) {
        // QPushButton text is never rich text: device labels and names stay plain.
        auto* b = new QPushButton(QIcon(r.icon), r.title, content);
        b->setObjectName(QStringLiteral("sheetRow"));
        b->setCheckable(true);
        b->setChecked(r.selected);
        b->setStyleSheet(QStringLiteral("QPushButton{text-align:left; padding:10px; border:none;} "
                                        "QPushButton:checked{background:rgba(106,76,255,0.12); font-weight:700;}"));
        col->addWidget(b);
        buttons << b;
    }
    auto* sheet = core::OverlaySheet::showOver(context, content, core::OverlaySheet::Placement::bottom);
    if (!sheet) {
        // Here the callback runs before this function returns, so a caller must be ready for -1
        // during the call.
        once(-1);
        return nullptr;
    }
    QPointer<core::OverlaySheet> guard(sheet);
    for (int i = 0; i < buttons.size(); ++i)
        QObject::connect(buttons.at(i), &QPushButton::clicked, sheet, [guard, once, i] {
            // Answer first, close second: closing first could let the sheet's destruction send -1
            // in place of i. The guard is checked afterwards because the callback may have deleted
            // the sheet.
            once(i);
            if (guard)
                guard->closeSheet();
        });
    QObject::connect(sheet, &core::OverlaySheet::outsideTapped, sheet, [guard] {
        if (guard)
            guard->closeSheet();
    });
    // An outside tap is answered here too: it only closes the sheet, and -1 follows when the sheet
    // is destroyed.
    QObject::connect(sheet, &QObject::destroyed, [once] { once(-1); });
    return sheet;
}

}  // namespace kv::room
