#pragma once

#include "core/async/Scheduler.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace kv::core {

class RoomNoticeCenter;

// The banner a game page places: shows each notice of the room (and the page's own text when
// the page raises its token) for 3 s, then clears the centre.
class RoomNoticeBanner final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kShowFor{3000};

    explicit RoomNoticeBanner(RoomNoticeCenter& center, QWidget* parent = nullptr);
    ~RoomNoticeBanner() override;

    // The page's own notice; a raised token shows text again.
    void setPageNotice(const std::optional<QString>& text, int token);
    [[nodiscard]] const std::optional<QString>& shownText() const { return m_shownText; }

private:
    void onCenterChanged();
    void showText(const QString& text);

    RoomNoticeCenter& m_center;
    QLabel* m_label;
    std::optional<QString> m_shownText;
    std::unique_ptr<Scheduler::Pending> m_hideTimer;
    int m_lastSeq = -1;
    int m_lastToken = -1;
};

}  // namespace kv::core
