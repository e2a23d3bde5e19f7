#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

namespace kv::core {
class OverlaySheet;
}

namespace kv::room {

// A bottom sheet of tappable rows over the context's window; onChoice gets the row's index, or
// -1 when the sheet is dismissed. Titles are plain text.
struct ChoiceSheetRow {
    QString title;
    QPixmap icon;
    bool selected = false;
};
core::OverlaySheet* showChoiceSheet(QWidget* context, const QString& name, const QString& title,
                                    const QList<ChoiceSheetRow>& rows, std::function<void(int)> onChoice);

}  // namespace kv::room
