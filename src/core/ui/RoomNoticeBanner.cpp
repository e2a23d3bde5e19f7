/*
 * Takes notices from the centre and from the page, and passes both through showText, so the latest
 * text replaces the one before and starts a new 3 s. A changed sequence or token marks a notice as
 * new, so the same text can show twice.
 */
#include "core/ui/RoomNoticeBanner.h"

#include "core/ui/RoomNoticeCenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace kv::core {

RoomNoticeBanner::RoomNoticeBanner(RoomNoticeCenter& center, QWidget* parent)
    : QWidget(parent), m_center(center), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("roomNoticeBanner"));
    m_label->setTextFormat(Qt::PlainText);  // names come from other members
    m_label->setWordWrap(true);
    m_label->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0.75);color:white;border-radius:12px;"
                                          "padding:8px 14px;font-size:14px;font-weight:600;}"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label);
    hide();
    connect(&m_center, &RoomNoticeCenter::changed, this, &RoomNoticeBanner::onCenterChanged);
    // Picks up a notice that was in the centre before this banner existed.
    onCenterChanged();
}

RoomNoticeBanner::~RoomNoticeBanner()
{
    m_hideTimer.reset();
    m_center.clear();
}

void RoomNoticeBanner::setPageNotice(const std::optional<QString>& text, int token)
{
    // The token is stored only along with a text, so a token that came without one still counts as
    // new later.
    if (token != m_lastToken && text) {
        m_lastToken = token;
        showText(*text);
    }
}

void RoomNoticeBanner::onCenterChanged()
{
    if (!m_center.text())
        return;
    if (m_center.sequence() != m_lastSeq) {
        m_lastSeq = m_center.sequence();
        showText(*m_center.text());
    }
}

void RoomNoticeBanner::showText(const QString& text)
{
    m_hideTimer.reset();
    m_shownText = text;
    m_label->setText(text);
    show();
    QPointer<RoomNoticeBanner> self(this);
    RoomNoticeCenter* center = &m_center;
    m_hideTimer = m_center.scheduler().after(kShowFor, [self, center] {
        if (self) {
            self->m_shownText.reset();
            self->hide();
        }
        // This emits changed, and onCenterChanged stops there because the text is empty.
        center->clear();
    });
}

}  // namespace kv::core
