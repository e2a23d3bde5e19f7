#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kv::admin {

// One figure: a rounded box in the colour at 10 % with a 35 % border, the icon, the value
// (scaled down to fit) and the label (at most two lines).
class StatsTile final : public QWidget {
    Q_OBJECT
public:
    StatsTile(QString label, QString value, QString icon, QColor color, QWidget* parent = nullptr);

    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] const QString& value() const { return m_value; }
    [[nodiscard]] const QColor& color() const { return m_color; }
    [[nodiscard]] QSize sizeHint() const override { return {90, 96}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    QString m_icon;
    QColor m_color;
};

}  // namespace kv::admin
