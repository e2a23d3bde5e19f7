/*
 * Shows one camera as a floating window on the stage that can be dragged, scaled and shrunk to a
 * bar. Place, scale and the minimised flag live in a CameraTileState shared with the creator,
 * while Look carries the content and the button callbacks. User input changes the state and then
 * calls place, which sets the geometry and has arrange lay out the children. A new Look comes in
 * through update and leaves the state alone, so place and size survive it.
 */
#include "room/screen/CameraTile.h"

#include "core/i18n/Translator.h"
#include "room/screen/CameraAccess.h"
#include "room/screen/RoomIcons.h"
#include "room/sfu/media/VideoView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace kv::room {

namespace {
QToolButton* barButton(QWidget* parent, const QString& name, const QString& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setIcon(QIcon(roomIcon(icon, Qt::white, 18)));
    b->setIconSize({18, 18});
    b->setStyleSheet(QStringLiteral("QToolButton{border:none; color:white;}"));
    return b;
}

QLabel* barLabel(QWidget* parent, int px)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);  // a member's name
    l->setStyleSheet(QStringLiteral("color:white; font-weight:700; font-size:%1px;").arg(px));
    // Ignored lets the layout make the label narrower than its text, so a long name is cut off
    // instead of pushing the buttons out.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

QWidget* bar(QWidget* parent, const QString& name, const char* alpha)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setAttribute(Qt::WA_StyledBackground);
    // The #name selector limits the background to the bar itself; a bare rule would also reach the
    // labels and buttons inside. alpha goes in as text, so "0.45" gives rgba(0,0,0,0.45).
    w->setStyleSheet(QStringLiteral("#%1{background: rgba(0,0,0,%2);}").arg(name, QLatin1String(alpha)));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(6, 0, 4, 0);
    row->setSpacing(4);
    return w;
}

constexpr int kSliderSteps = 250;  // 0.5 .. 3.0 in hundredths
}  // namespace

CameraTile::CameraTile(Look look, std::shared_ptr<CameraTileState> state, const core::Translator& t, QWidget* stage)
    : QWidget(stage), m_look(std::move(look)), m_state(std::move(state))
{
    setObjectName(QStringLiteral("cameraTile"));
    // A QWidget subclass needs this attribute for its style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#cameraTile{background: rgb(34,34,34);}"));
    m_video = new sfu::media::VideoView(this);
    m_video->setObjectName(QStringLiteral("cameraVideo"));
    // Mouse events pass through the video to the window, which is what lets the user drag it by
    // the picture.
    m_video->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_top = bar(this, QStringLiteral("cameraTopBar"), "0.45");
    m_label = barLabel(m_top, 12);
    m_min = barButton(m_top, QStringLiteral("cameraMinimise"), QStringLiteral("queue"));
    m_min->setToolTip(QStringLiteral("min"));
    m_close = barButton(m_top, QStringLiteral("cameraClose"), QStringLiteral("close"));
    m_top->layout()->addWidget(m_label);
    static_cast<QHBoxLayout*>(m_top->layout())->setStretch(0, 1);
    m_top->layout()->addWidget(m_min);
    m_top->layout()->addWidget(m_close);

    m_bottom = bar(this, QStringLiteral("cameraBottomBar"), "0.45");
    auto* brow = static_cast<QHBoxLayout*>(m_bottom->layout());
    // The set of buttons is fixed here by the first Look. update neither adds nor removes one, so
    // isMine has to stay the same for the life of the window, and applySpec tests these pointers
    // because the other kind's buttons stay null.
    if (m_look.isMine) {
        m_viewers = new QToolButton(m_bottom);
        m_viewers->setObjectName(QStringLiteral("cameraViewers"));
        m_viewers->setAutoRaise(true);
        m_viewers->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_viewers->setIcon(QIcon(roomIcon(QStringLiteral("people"), Qt::white, 14)));
        m_viewers->setStyleSheet(QStringLiteral("QToolButton{border:none;color:white;font-weight:700;font-size:11px;}"));
        brow->addWidget(m_viewers);
        brow->addStretch(1);
        m_flip = barButton(m_bottom, QStringLiteral("cameraFlip"), QStringLiteral("refresh"));
        brow->addWidget(m_flip);
        // The handlers read m_look at the time of the click, so callbacks replaced by update take
        // effect without a new connect.
        connect(m_viewers, &QToolButton::clicked, this, [this] {
            if (m_look.onViewers)
                m_look.onViewers();
        });
        connect(m_flip, &QToolButton::clicked, this, [this] {
            if (m_look.onFlip)
                m_look.onFlip();
        });
    } else {
        brow->addStretch(1);
        m_report = barButton(m_bottom, QStringLiteral("cameraReport"), QStringLiteral("warning"));
        brow->addWidget(m_report);
        connect(m_report, &QToolButton::clicked, this, [this] {
            if (m_look.onReport)
                m_look.onReport();
        });
    }

    m_miniBar = bar(this, QStringLiteral("cameraMiniBar"), "0.75");
    auto* mrow = static_cast<QHBoxLayout*>(m_miniBar->layout());
    auto* camIcon = new QLabel(m_miniBar);
    camIcon->setPixmap(roomIcon(QStringLiteral("camera"), Qt::white, 18));
    m_miniLabel = barLabel(m_miniBar, 12);
    m_restore = barButton(m_miniBar, QStringLiteral("cameraRestore"), QStringLiteral("queue"));
    m_restore->setToolTip(QStringLiteral("max"));
    m_miniClose = barButton(m_miniBar, QStringLiteral("cameraMiniClose"), QStringLiteral("close"));
    mrow->addWidget(camIcon);
    mrow->addWidget(m_miniLabel, 1);
    mrow->addWidget(m_restore);
    mrow->addWidget(m_miniClose);

    m_slider = new QSlider(Qt::Vertical, this);
    m_slider->setObjectName(QStringLiteral("cameraScale"));
    m_slider->setRange(50, 50 + kSliderSteps);
    // The value is set before the connect below, so this first setting does not run setScale. A
    // scale of 1.0 stands at 100.
    m_slider->setValue(int(std::lround(m_state->scale * 100)));
    m_slider->setStyleSheet(QStringLiteral("QSlider::groove:vertical{background:rgba(255,255,255,0.6);width:2px;}"
                                           "QSlider::handle:vertical{background:white;height:10px;margin:0 -4px;"
                                           "border-radius:5px;}"));
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) { setScale(v / 100.0); });

    for (QToolButton* b : {m_close, m_miniClose})
        connect(b, &QToolButton::clicked, this, [this] {
            if (m_look.onClose)
                m_look.onClose();
        });
    connect(m_min, &QToolButton::clicked, this, [this] { setMinimised(true); });
    connect(m_restore, &QToolButton::clicked, this, [this] { setMinimised(false); });
    // The filter is how the window learns that the stage was resized. stage must not be null here.
    stage->installEventFilter(this);
    applySpec(t);
    place();
    show();
    raise();
}

void CameraTile::update(Look look, const core::Translator& t)
{
    m_look = std::move(look);
    applySpec(t);
}

void CameraTile::applySpec(const core::Translator& t)
{
    m_close->setToolTip(t.tr("cam_close"));
    m_miniClose->setToolTip(t.tr("cam_close"));
    m_label->setText(m_look.label);
    m_miniLabel->setText(m_look.label);
    if (m_viewers)
        m_viewers->setText(QString::number(m_look.viewerCount) + QLatin1Char(' ') + t.tr("cam_viewers_count"));
    if (m_flip)
        m_flip->setToolTip(t.tr("cam_flip"));
    if (m_report) {
        m_report->setToolTip(t.tr("cam_report"));
        // Without a report callback the button is hidden, and a later Look that has one brings it
        // back.
        m_report->setVisible(bool(m_look.onReport));
    }
    // The view is kept while the track stays the same.
    if (m_video->track() != m_look.track)
        m_video->setTrack(m_look.track);
}

QString CameraTile::labelText() const { return m_label->text(); }

void CameraTile::setScale(double scale)
{
    m_state->scale = std::clamp(scale, 0.5, 3.0);
    // Without the blocker setValue would emit valueChanged and enter setScale again with the
    // rounded value, turning a scale of 1.234 into 1.23.
    const QSignalBlocker block(m_slider);
    m_slider->setValue(int(std::lround(m_state->scale * 100)));
    place();
}

void CameraTile::setMinimised(bool minimised)
{
    m_state->minimised = minimised;
    place();
}

void CameraTile::place()
{
    const QSize page = parentWidget() ? parentWidget()->size() : QSize();
    // The limits apply to the drawn geometry alone. When the stage shrinks the window is pushed
    // inwards, and it returns to its place when the stage grows, because the stored position is
    // untouched.
    setGeometry(cameraTileRect(m_state->position, m_state->scale, m_state->minimised, page));
    // arrange is called directly because Qt holds back the resize event while the window is
    // hidden, as it is in the constructor, and sends none when the size stays the same.
    arrange();
}

void CameraTile::arrange()
{
    const bool mini = m_state->minimised;
    m_video->setVisible(!mini);
    m_top->setVisible(!mini);
    m_bottom->setVisible(!mini);
    m_slider->setVisible(!mini);
    m_miniBar->setVisible(mini);
    const int w = width(), h = height();
    m_video->setGeometry(0, 0, w, h);
    m_top->setGeometry(0, 0, w, 30);
    m_bottom->setGeometry(0, h - 30, w, 30);
    // The slider fits between the two 30 px bars with 4 px to spare: at h = 200 it runs from 34 to
    // 166 and the bottom bar starts at 170. A minimised height of 44 would give -24, hence the
    // lower limit of 0.
    m_slider->setGeometry(w - 22, 34, 20, std::max(0, h - 68));
    m_miniBar->setGeometry(0, 0, w, h);
}

void CameraTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool CameraTile::eventFilter(QObject* watched, QEvent* event)
{
    // place runs on the stage's resize, and the event still goes on to the base class, so the
    // stage handles it as usual.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void CameraTile::mousePressEvent(QMouseEvent* event)
{
    // Global coordinates are kept because the window moves under the pointer, which would shift
    // local ones during the drag.
    m_lastDrag = event->globalPosition();
    event->accept();
}

void CameraTile::mouseMoveEvent(QMouseEvent* event)
{
    if (m_state->minimised || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF now = event->globalPosition();
    // The drag adds up differences: from (100, 100) to (110, 95) the position moves by (10, -5).
    // m_lastDrag has to advance afterwards, or the same distance would be added again on the next
    // move.
    m_state->position += now - m_lastDrag;
    m_lastDrag = now;
    place();
}

}  // namespace kv::room
