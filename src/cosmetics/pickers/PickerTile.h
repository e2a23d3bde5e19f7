#pragma once

#include <QAbstractButton>
#include <QColor>

class QVBoxLayout;

namespace kv::cosmetics {

// One choice in a picker grid: its content in a column, a border that shows the selection,
// and an optional check mark in the top corner. The content takes no taps of its own unless
// a child asks for them.
class PickerTile final : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QColor selectedBorder;
        qreal selectedWidth = 2.5;
        QColor border = QColor(0x9E, 0x9E, 0x9E);
        qreal width = 1;
        bool checkMark = false;
        qreal radius = 14;
    };
    PickerTile(QString value, Look look, double aspect, QWidget* parent = nullptr);

    [[nodiscard]] const QString& value() const { return m_value; }
    [[nodiscard]] bool selected() const { return m_selected; }
    void setSelected(bool selected);
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    // Paints under the content (a card tile's own drawing).
    std::function<void(QPainter&, const QRectF&)> background;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return int(width / m_aspect); }
    [[nodiscard]] QSize sizeHint() const override { return {120, int(120 / m_aspect)}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Grids give height-for-width items no height of their own: keep the aspect by hand.
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_value;
    Look m_look;
    double m_aspect;
    bool m_selected = false;
    QVBoxLayout* m_column;
};

}  // namespace kv::cosmetics
