#pragma once

#include "admin/RoomExpiry.h"

#include <QWidget>

class QLabel;

namespace kv::core {
class Translator;
}

namespace kv::admin {

// The card above the management items: a header, then one row per subscription with days
// left (label and value, orange when it ends within five days).
class SubscriptionCard final : public QWidget {
    Q_OBJECT
public:
    SubscriptionCard(const QList<RoomExpiry::Row>& rows, const core::Translator& t, QWidget* parent = nullptr);

    [[nodiscard]] const QList<RoomExpiry::Row>& rows() const { return m_rows; }
    // Each row's "label | value" as shown.
    [[nodiscard]] QStringList rowTexts() const;

private:
    QList<RoomExpiry::Row> m_rows;
};

}  // namespace kv::admin
