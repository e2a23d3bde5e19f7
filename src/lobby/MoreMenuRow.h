#pragma once

#include <QWidget>

#include <optional>

namespace kv::lobby {

// One row of the More tab on the accent card surface: icon, label, optional subtitle, chevron.
class MoreMenuRow final : public QWidget {
    Q_OBJECT
public:
    MoreMenuRow(int index, QString icon, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setSubtitle(std::optional<QString> subtitle);
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] std::optional<QString> subtitle() const { return m_subtitle; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    QString m_icon;
    QString m_label;
    std::optional<QString> m_subtitle;
};

}  // namespace kv::lobby
