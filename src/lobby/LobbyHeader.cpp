/*
 * Builds a fixed-height bar from two buttons and a title label, and paints what lies behind them:
 * an optional accent gradient and, until a title is set, the wordmark. A button's visibility
 * follows its stored action, so setting or clearing the action is all a page has to do. The title
 * is a child widget that draws itself, while accent and wordmark come from paintEvent, which is
 * why the setters that affect them call update().
 */
#include "lobby/LobbyHeader.h"

#include "lobby/LobbyStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

namespace kv::lobby {

namespace {
QToolButton* squareButton(const QString& glyph, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(glyph);
    b->setFixedSize(42, 42);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255,255,255,13); border: 1px solid "
                                    "rgba(255,255,255,31); border-radius: 12px; color: #D8CCF5; font-size: 20px; }"));
    return b;
}
}  // namespace

LobbyHeader::LobbyHeader(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(66);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    m_back = squareButton(QStringLiteral("→"), this);
    m_refresh = squareButton(QStringLiteral("⟳"), this);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->hide();
    row->addWidget(m_back);
    row->addStretch();
    // While the title is hidden, the spacers on both sides hold the buttons apart; once shown, its
    // stretch factor of 1 claims the free width.
    row->addWidget(m_title, 1);
    row->addStretch();
    row->addWidget(m_refresh);
    m_back->setVisible(false);
    m_refresh->setVisible(false);
    // The buttons are connected once, here, and look up the stored action at click time, so
    // replacing an action needs no reconnecting.
    connect(m_refresh, &QToolButton::clicked, this, [this] {
        if (m_refreshAction)
            m_refreshAction();
    });
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_backAction)
            m_backAction();
    });
}

void LobbyHeader::setRefreshAction(std::function<void()> action)
{
    m_refreshAction = std::move(action);
    m_refresh->setVisible(bool(m_refreshAction));
}

void LobbyHeader::setBackAction(std::function<void()> action)
{
    m_backAction = std::move(action);
    m_back->setVisible(bool(m_backAction));
}

// Switches the bar from wordmark to title for good: nothing here clears m_hasTitle, and an empty
// title also suppresses the wordmark. The colour goes into the style sheet as #RRGGBB, so its
// alpha is dropped.
void LobbyHeader::setTitle(const QString& title, const QColor& colour)
{
    m_title->setText(title);
    QFont f = m_title->font();
    f.setPixelSize(20);
    f.setWeight(QFont::ExtraBold);
    m_title->setFont(f);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    m_title->show();
    m_hasTitle = true;
    update();
}

void LobbyHeader::setAccent(std::optional<QColor> accent)
{
    m_accent = accent;
    update();
}

QString LobbyHeader::titleText() const { return m_hasTitle ? m_title->text() : QStringLiteral("KAVELUND"); }

void LobbyHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_accent) {
        QLinearGradient g(0, 0, width(), 0);
        // The accent fades toward the base colour from left to right. For a red channel of 255
        // against the base's 11, the last stop at 0.80 gives 60.
        g.setColorAt(0, LobbyStyle::mix(*m_accent, LobbyStyle::kBase, 0.18));
        g.setColorAt(0.55, LobbyStyle::mix(*m_accent, LobbyStyle::kBase, 0.62));
        g.setColorAt(1, LobbyStyle::mix(*m_accent, LobbyStyle::kBase, 0.80));
        p.fillRect(rect(), g);
    }
    if (m_hasTitle)
        return;
    // The wordmark in gold.
    QFont f = font();
    f.setPixelSize(24);
    f.setWeight(QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3.5);
    p.setFont(f);
    QLinearGradient gold(0, 10, 0, height() - 10);
    gold.setColorAt(0, LobbyStyle::kGoldLight);
    gold.setColorAt(0.5, LobbyStyle::kGold);
    gold.setColorAt(1, QColor(0xB5, 0x7A, 0x0A));
    // Text is drawn with the pen, so the gradient has to be the pen's brush to colour the letters.
    p.setPen(QPen(QBrush(gold), 1));
    // Moving just the top edge down by 8 lowers the centre of the text by 4 px, from 33 to 37 in
    // the 66 px bar.
    p.drawText(rect().adjusted(0, 8, 0, 0), Qt::AlignCenter, QStringLiteral("KAVELUND"));
}

}  // namespace kv::lobby
