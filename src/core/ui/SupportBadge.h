#pragma once

#include <QWidget>

namespace kv::core {

// The support staff chip, reading "دعم فنّي" (fixed, not translated).
class SupportBadge final : public QWidget {
    Q_OBJECT
public:
    explicit SupportBadge(QWidget* parent = nullptr);
    [[nodiscard]] static QString text();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QFont chipFont() const;
};

}  // namespace kv::core
