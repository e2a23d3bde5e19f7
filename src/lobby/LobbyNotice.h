#pragma once

#include <QWidget>

class QLabel;

namespace kv::lobby {

// A short information notice over a page that closes itself after 4 s or on a click.
class LobbyNotice final : public QWidget {
    Q_OBJECT
public:
    LobbyNotice(const QString& message, QWidget* page);

    [[nodiscard]] QString text() const;
    static LobbyNotice* show(QWidget* page, const QString& message, int seconds = 4);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
};

}  // namespace kv::lobby
