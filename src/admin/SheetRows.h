#pragma once

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace kv::admin {

// The pieces the member sheets and their dialogs are built of. Every text is plain text:
// names, reasons and addresses come from outside.
[[nodiscard]] QLabel* plainLabel(const QString& text, int pixelSize, int weight, QWidget* parent);
// A list row: an icon in the given colour, the title and, when given, a small subtitle. The
// icon's colour is kept as the row's "iconColor" property.
[[nodiscard]] QPushButton* sheetRow(const QString& title, const QColor& iconColor, QWidget* parent,
                                    const QString& subtitle = {}, bool trailingChevron = false);
[[nodiscard]] QFrame* sheetDivider(QWidget* parent);

}  // namespace kv::admin
