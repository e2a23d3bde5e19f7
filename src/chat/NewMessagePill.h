#pragma once

#include <QWidget>

namespace kv::chat {

// The raised pill over the chat's bottom end corner: an arrow, the count and "new messages".
class NewMessagePill final : public QWidget {
    Q_OBJECT
public:
    explicit NewMessagePill(QWidget* parent = nullptr);

    void setCount(int count, const QString& label);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QFont textFont() const;
    int m_count = 0;
    QString m_text;
};

}  // namespace kv::chat
