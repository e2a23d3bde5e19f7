/*
 * Puts a yes/no question on a centred sheet and passes the outcome to a callback at most once. The
 * buttons, a tap outside and the sheet's closing all go through one shared reply, and the first to
 * arrive uses it up.
 */
#include "admin/StaffConfirm.h"

#include "core/i18n/Translator.h"
#include "core/ui/OverlaySheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kv::admin {

void askStaffConfirm(QWidget* context, core::AppLang language, const char* titleKey, const char* textKey,
                     const char* confirmKey, const QColor& confirmColor, std::function<void(bool)> answer)
{
    const core::Translator t(language);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("staffConfirm"));
    content->setLayoutDirection(language == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(20, 20, 20, 16);
    auto* title = new QLabel(t.tr(titleKey), content);
    title->setObjectName(QStringLiteral("staffConfirmTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size:17px;font-weight:700;"));
    auto* text = new QLabel(t.tr(textKey), content);
    text->setObjectName(QStringLiteral("staffConfirmText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    col->addWidget(title);
    col->addSpacing(8);
    col->addWidget(text);
    col->addSpacing(16);
    auto* row = new QHBoxLayout;
    auto* no = new QPushButton(t.tr("cancel"), content);
    no->setObjectName(QStringLiteral("staffConfirmNo"));
    no->setFlat(true);
    auto* yes = new QPushButton(t.tr(confirmKey), content);
    yes->setObjectName(QStringLiteral("staffConfirmYes"));
    // Keeps the fill colour readable as upper-case hex, such as "#DC2626" for kRed; the style
    // sheet alone would have to be parsed for it.
    yes->setProperty("fillColor", confirmColor.name(QColor::HexRgb).toUpper());
    yes->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:8px;padding:8px 18px;}")
                           .arg(confirmColor.name()));
    row->addStretch(1);
    row->addWidget(no);
    row->addWidget(yes);
    col->addLayout(row);

    QPointer<QWidget> alive(context);
    // Each connection below copies the reply lambda, so the callback sits behind a shared pointer;
    // with separate copies, every handler could answer once.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto reply = [alive, once](bool value) {
        if (!*once)
            return;
        // The callback is taken out and the slot cleared before the call, so a nested reply finds
        // nothing to run. If the context is gone, the answer is used up without being delivered.
        auto f = std::move(*once);
        *once = nullptr;
        if (alive)
            f(value);
    };
    core::OverlaySheet* sheet = core::OverlaySheet::showOver(context, content, core::OverlaySheet::Placement::center,
                                                             false, QStringLiteral("staffConfirm"));
    // Without a sheet nobody can answer, so the caller gets no at once, before this function
    // returns.
    if (!sheet) {
        reply(false);
        return;
    }
    core::ModalOverlay::markCancel(no);
    // The answer goes first: closing emits closed(), which would answer no.
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet, reply] {
        reply(false);
        sheet->closeSheet();
    });
    // The closed() that follows replies no, but finds the callback already spent, so yes stands.
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet, reply] {
        reply(true);
        sheet->closeSheet();
    });
    QObject::connect(sheet, &core::OverlaySheet::outsideTapped, sheet, [sheet, reply] {
        reply(false);
        sheet->closeSheet();
    });
    // Catches the closings that did not pass through a handler above.
    QObject::connect(sheet, &core::OverlaySheet::closed, sheet, [reply] { reply(false); });
}

}  // namespace kv::admin
