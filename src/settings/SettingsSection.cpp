#include "settings/SettingsSection.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::settings {

namespace {
// The 6-pixel gradient across the top of a card.
class AccentBar final : public QWidget {
public:
    AccentBar(QColor accent, QWidget* parent) : QWidget(parent), m_accent(accent) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        const QColor mid = QColor::fromRgbF(m_accent.redF() + (1 - m_accent.redF()) * 0.55f,
                                            m_accent.greenF() + (1 - m_accent.greenF()) * 0.55f,
                                            m_accent.blueF() + (1 - m_accent.blueF()) * 0.55f);
        g.setColorAt(0, m_accent);
        g.setColorAt(0.42, mid);
        g.setColorAt(1, m_accent);
        p.fillRect(rect(), g);
    }

private:
    QColor m_accent;
};
}  // namespace

SettingsSection::SettingsSection(QString titleKey, QColor accent, QWidget* parent)
    : QWidget(parent), m_titleKey(std::move(titleKey)), m_accent(accent)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(6);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    QFont f = m_title->font();
    f.setPointSize(13);
    f.setBold(true);
    m_title->setFont(f);
    v->addWidget(m_title);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("settingsCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    auto* card = new QVBoxLayout(m_card);
    card->setContentsMargins(0, 0, 0, 6);
    card->setSpacing(0);
    card->addWidget(new AccentBar(accent, m_card));
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(12, 6, 12, 6);
    card->addLayout(m_rows);
    v->addWidget(m_card);
}

void SettingsSection::addRow(QWidget* row) { m_rows->addWidget(row); }

QString SettingsSection::title() const { return m_title->text(); }

QColor SettingsSection::sectionTitleColor(const QColor& accent)
{
    float h = 0, s = 0, l = 0, a = 0;
    accent.getHslF(&h, &s, &l, &a);
    return QColor::fromHslF(h, s, std::clamp(l - 0.18f, 0.0f, 1.0f), a);
}

void SettingsSection::setTitle(const QString& text, bool darkTheme)
{
    m_title->setText(text);
    QColor c = darkTheme ? m_accent : sectionTitleColor(m_accent);
    if (darkTheme)
        c.setAlphaF(0.95f);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(c.name(QColor::HexArgb)));
    m_card->setStyleSheet(QStringLiteral("#settingsCard { background: palette(base); border-radius: 14px;"
                                         " border: 1px solid %1; }")
                              .arg(darkTheme ? QStringLiteral("rgba(255,255,255,31)") : QStringLiteral("rgba(0,0,0,31)")));
}

}  // namespace kv::settings
