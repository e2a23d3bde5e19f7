#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace kv::room {

// The admin announcement on the stage. It keeps the last text it was given, so it can leave
// the screen still showing what it said; none hides it.
class AnnouncementBanner final : public QWidget {
    Q_OBJECT
public:
    explicit AnnouncementBanner(QWidget* parent = nullptr);

    void setAnnouncement(const std::optional<QString>& text, const QString& label);
    [[nodiscard]] QString keptText() const { return m_kept; }

Q_SIGNALS:
    void closeRequested();

private:
    QLabel* m_label;
    QLabel* m_text;
    QToolButton* m_close;
    QString m_kept;
};

}  // namespace kv::room
