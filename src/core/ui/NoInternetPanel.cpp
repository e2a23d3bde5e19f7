/*
 * Builds the offline card and mirrors the monitor's state into its buttons. A click only calls the
 * monitor; the buttons change when the owner calls refresh() after the monitor has reported a
 * change. While a check runs, a timer redraws the reconnect icon frame by frame. Both still icons
 * are drawn in code at the screen's pixel ratio.
 */
#include "core/ui/NoInternetPanel.h"

#include "core/ui/ScrollPane.h"

#include "core/net/ConnectivityMonitor.h"
#include "core/async/Spawn.h"
#include "core/ui/Spinner.h"
#include "core/i18n/Translator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace kv::core {

namespace {

constexpr int kCardPadding = 20;
constexpr int kCardSpacing = 12;
// 60 timer ticks make a full turn.
constexpr int kSpinStepDegrees = 6;

// A wifi sign crossed out, white on a red circle.
QPixmap offlineIcon(int size, qreal dpr)
{
    // The pixmap is allocated in device pixels but drawn in logical ones: size 64 at ratio 2 gives
    // 128 by 128 pixels, and the drawing below still works in 0 to 64.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(NoInternetPanel::kAlertRed));
    p.drawEllipse(QRectF(0, 0, size, size));
    const qreal c = size / 2.0;
    QPen pen(Qt::white, size / 16.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const qreal r = size * 0.1 * i;
        // Qt takes arc angles in sixteenths of a degree, so this spans 45 to 135 degrees, the top
        // quarter. At size 64 the radii are 6.4, 12.8 and 19.2 around a centre at y = 39.68, where
        // the dot is drawn too.
        p.drawArc(QRectF(c - r, c + size * 0.12 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c, c + size * 0.12), size / 28.0, size / 28.0);
    p.drawLine(QPointF(size * 0.28, size * 0.26), QPointF(size * 0.72, size * 0.74));
    return pm;
}

// A circular arrow for the idle reconnect button.
QPixmap refreshIcon(int size, const QColor& color, qreal dpr)
{
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 18 the stroke is 2 wide; the floor of 1.5 takes over below size 13.5.
    const qreal w = std::max(1.5, size / 9.0);
    p.setPen(QPen(color, w, Qt::SolidLine, Qt::RoundCap));
    // Inset by the stroke width, so the round caps are not cut off at the pixmap's edge.
    const QRectF r(w, w, size - 2 * w, size - 2 * w);
    // Starts at 60 degrees and runs 280 counterclockwise to 340, which leaves a gap of 80 degrees.
    p.drawArc(r, 60 * 16, 280 * 16);
    QPainterPath head;
    // The tip sits where the arc starts. The sine is subtracted because y grows downwards: at size
    // 18 the centre is (9, 9), the radius 7 and the tip about (12.5, 2.9).
    const QPointF tip(r.center().x() + r.width() / 2 * std::cos(M_PI / 3), r.center().y() - r.height() / 2 * std::sin(M_PI / 3));
    head.moveTo(tip + QPointF(-w * 2.2, -w * 0.6));
    head.lineTo(tip);
    head.lineTo(tip + QPointF(-w * 0.4, w * 2.2));
    p.drawPath(head);
    return pm;
}

}  // namespace

NoInternetPanel::NoInternetPanel(ConnectivityMonitor& monitor, AppLang lang, QWidget* parent)
    : QWidget(parent), m_monitor(monitor), m_lang(lang)
{
    setObjectName(QStringLiteral("noInternetPanel"));
    // The panel takes every click and key meant for the page beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);

    auto* scroll = new ScrollPane(this);

    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->addStretch();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("noInternetCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and the rounded corners off the card's children.
    card->setStyleSheet(QStringLiteral("#noInternetCard { background: palette(base); border-radius: 16px; }"));
    card->setMaximumWidth(kCardMaxWidth);
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Only the card has a stretch factor, so it takes the full width up to kCardMaxWidth; beyond
    // that the stretches on both sides share the rest and centre it.
    row->addWidget(card, 1);
    row->addStretch();
    holderLayout->addLayout(row);
    holderLayout->addStretch();
    scroll->setContent(holder);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* icon = new QLabel;
    icon->setPixmap(offlineIcon(kIconSize, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    m_title = new QLabel;
    m_body = new QLabel;
    for (QLabel* l : {m_title, m_body}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);

    m_cancel = new QPushButton;
    m_reconnect = new QPushButton;
    m_reconnect->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_reconnect, 2);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    cardLayout->setSpacing(kCardSpacing);
    cardLayout->addWidget(icon);
    cardLayout->addWidget(m_title);
    cardLayout->addWidget(m_body);
    cardLayout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] { m_monitor.dismiss(); });
    // The click does not touch the buttons itself: they are disabled by refresh(), once the
    // monitor's status is checking.
    connect(m_reconnect, &QPushButton::clicked, this, [this] { spawn(m_monitor.check(true)); });

    m_spin.setInterval(Spinner::kFrameMs);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        // Wraps at a full turn, 354 + 6 giving 0, so the angle stays below 360.
        m_spinAngle = std::fmod(m_spinAngle + kSpinStepDegrees, 360.0);
        m_reconnect->setIcon(QIcon(Spinner::frame(kButtonIconSize, m_spinAngle,
                                                  m_reconnect->palette().color(QPalette::ButtonText),
                                                  devicePixelRatioF())));
    });

    // Has to come after the labels and buttons are made, since both calls write into them.
    setLanguage(lang);
    refresh();
}

void NoInternetPanel::setLanguage(AppLang lang)
{
    m_lang = lang;
    // The children inherit the direction, so a right-to-left language also mirrors the button row.
    setLayoutDirection(Translator(lang).textDirection());
    retranslate();
}

void NoInternetPanel::retranslate()
{
    const Translator t(m_lang);
    m_title->setText(t.tr("no_internet_title"));
    m_body->setText(t.tr("no_internet_body"));
    m_cancel->setText(t.tr("cancel"));
    // This label depends on the monitor's status as well as the language, which is why refresh()
    // ends with a retranslate.
    m_reconnect->setText(t.tr(m_monitor.status() == NetStatus::checking ? "reconnecting" : "reconnect"));
}

void NoInternetPanel::showIdleIcon()
{
    // The colour and pixel ratio are read at each call, so the icon follows the palette as of the
    // last refresh.
    m_reconnect->setIcon(QIcon(refreshIcon(kButtonIconSize, m_reconnect->palette().color(QPalette::ButtonText),
                                           devicePixelRatioF())));
}

void NoInternetPanel::refresh()
{
    const bool checking = m_monitor.status() == NetStatus::checking;
    m_cancel->setEnabled(!checking);
    m_reconnect->setEnabled(!checking);
    // A refresh during a running check leaves the timer alone, so the spinner does not stutter.
    // The idle icon stays until the first tick replaces it.
    if (checking && !m_spin.isActive()) {
        m_spin.start();
    } else if (!checking) {
        m_spin.stop();
        showIdleIcon();
    }
    retranslate();
}

void NoInternetPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, kDimAlpha));
}

}  // namespace kv::core
