/*
 * Shows an announcement with a heading and a close button. setAnnouncement() is the one way in;
 * the button only emits closeRequested(), so the owner decides whether to hide the banner.
 */
#include "room/screen/AnnouncementBanner.h"

#include "room/screen/RoomIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::room {

AnnouncementBanner::AnnouncementBanner(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_text(new QLabel(this)), m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("announcementBanner"));
    // A QWidget subclass does not paint its style sheet background without this.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#announcementBanner{background: rgba(106,76,255,0.92); border-radius: 12px;}"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(QStringLiteral("color: #FFE082; font-size: 12px; font-weight: 700;"));
    m_text->setTextFormat(Qt::PlainText);  // the announcement comes from a moderator
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
    m_close->setIcon(QIcon(roomIcon(QStringLiteral("close"), Qt::white, 14)));
    m_close->setAutoRaise(true);
    auto* col = new QVBoxLayout;
    col->addWidget(m_label);
    col->addWidget(m_text);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->addLayout(col, 1);
    row->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QToolButton::clicked, this, &AnnouncementBanner::closeRequested);
    hide();
}

void AnnouncementBanner::setAnnouncement(const std::optional<QString>& text, const QString& label)
{
    // With no text, the previous one stays in m_kept and in the label: after "Hi" and then none,
    // the banner is hidden but still holds "Hi". An empty text is still a text and shows the
    // banner.
    if (text)
        m_kept = *text;
    m_label->setText(QStringLiteral("📢 ") + label);
    m_text->setText(m_kept);
    setVisible(text.has_value());
}

}  // namespace kv::room
