#include "admin/ExitLogBanSheet.h"

#include "admin/StaffConfirm.h"
#include "core/i18n/Translator.h"
#include "core/ui/OverlaySheet.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::admin {

QList<ExitLogBanSheet::Entry> ExitLogBanSheet::entries(const QString& myRole)
{
    QList<Entry> out{{"ban_room", false, false}, {"ban_room_ip", false, true}};
    if (myRole == QLatin1String("support") || myRole == QLatin1String("admin"))
        out << Entry{"ban_global", true, false} << Entry{"ban_global_ip", true, true};
    return out;
}

void ExitLogBanSheet::show(QWidget* context, core::AppLang language, const QString& myRole, const QString& name,
                           std::function<void(const Entry&)> chosen)
{
    const core::Translator t(language);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("exitLogBanSheet"));
    content->setLayoutDirection(language == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(16, 16, 16, 16);
    auto* header = new QLabel(QStringLiteral("👤  ") + name, content);
    header->setObjectName(QStringLiteral("exitLogBanSheetName"));
    header->setTextFormat(Qt::PlainText);
    header->setStyleSheet(QStringLiteral("font-weight:700;"));
    col->addWidget(header);
    auto divider = [content, col] {
        auto* line = new QFrame(content);
        line->setFrameShape(QFrame::HLine);
        col->addWidget(line);
    };
    divider();
    core::OverlaySheet* sheet = nullptr;
    QList<QPushButton*> buttons;
    bool dividedGlobal = false;
    for (const Entry& e : entries(myRole)) {
        if (e.global && !dividedGlobal) {
            divider();
            dividedGlobal = true;
        }
        const QColor color = e.global ? staff_colors::kDarkRed : staff_colors::kRed;
        auto* b = new QPushButton(QStringLiteral("⛔  ") + t.tr(e.labelKey), content);
        b->setObjectName(QStringLiteral("exitLogBan_") + QLatin1String(e.labelKey));
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("QPushButton{color:%1;text-align:left;padding:10px;}").arg(color.name()));
        col->addWidget(b);
        buttons << b;
    }
    sheet = core::OverlaySheet::showOver(context, content, core::OverlaySheet::Placement::bottom);
    if (!sheet)
        return;
    const QList<Entry> all = entries(myRole);
    auto once = std::make_shared<std::function<void(const Entry&)>>(std::move(chosen));
    for (int i = 0; i < buttons.size(); ++i) {
        const Entry e = all[i];
        QObject::connect(buttons[i], &QPushButton::clicked, sheet, [sheet, once, e] {
            sheet->closeSheet();
            if (*once) {
                auto f = std::move(*once);
                *once = nullptr;
                f(e);
            }
        });
    }
}

}  // namespace kv::admin
