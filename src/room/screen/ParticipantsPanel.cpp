/*
 * Builds the side panel and keeps its header count, and the choice between the list and the
 * "entering" label, in step with the model. The constructor lays out the widgets and connects the
 * model's signals; refresh() then does the updating, also after retranslate() has changed the
 * title. The panel paints its own background beneath the transparent list. Model and delegate stay
 * the caller's and must outlive the panel.
 */
#include "room/screen/ParticipantsPanel.h"

#include "core/i18n/Translator.h"
#include "core/ui/Assets.h"
#include "room/screen/GoldGradient.h"
#include "room/screen/ParticipantTileDelegate.h"
#include "room/screen/ParticipantsModel.h"
#include "room/screen/RoomIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::room {

namespace {

// "KAVELUND" in white letters painted with the gold gradient.
class ProductMark final : public QWidget {
public:
    explicit ProductMark(QWidget* parent) : QWidget(parent) { setFixedHeight(34); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = font();
        f.setPixelSize(17);
        f.setWeight(QFont::ExtraBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2.8);
        // The letters become a path so that the gradient can span exactly their bounding
        // rectangle.
        QPainterPath path;
        const QString mark = QStringLiteral("KAVELUND");
        const QFontMetricsF fm(f);
        // Baseline that centres ascent plus descent: with height 34, ascent 16 and descent 4 it is
        // 23, so the text runs from 7 to 27 with 7 pixels free on both sides.
        const double y = (height() + fm.ascent() - fm.descent()) / 2;
        path.addText(QPointF(0, y), f, mark);
        p.fillPath(path, goldGradientShader(path.boundingRect()));
    }
};

class RoundedLogo final : public QWidget {
public:
    explicit RoundedLogo(QWidget* parent) : QWidget(parent)
    {
        // Has to come before the load, since a ":/" path finds only resources that are already
        // registered. If the picture is missing, m_logo stays null and the square is left blank.
        core::ensureAssets();
        m_logo = QImage(QStringLiteral(":/brand/logo.png"));
        setFixedSize(34, 34);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 9, 9);
        // The clip rounds the corners of the square picture, so it must be set before drawing.
        p.setClipPath(clip);
        if (!m_logo.isNull())
            p.drawImage(QRectF(rect()), m_logo);
    }

private:
    QImage m_logo;
};

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.25);"));
    return line;
}

}  // namespace

ParticipantsPanel::ParticipantsPanel(ParticipantsModel& model, ParticipantTileDelegate& delegate, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("participantsPanel"));
    setFixedWidth(kWidth);
    auto* col = new QVBoxLayout(this);
    // The right margin of 1 keeps the children off the one-pixel line that paintEvent() draws
    // along that edge.
    col->setContentsMargins(0, 8, 1, 8);
    col->setSpacing(6);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(12, 0, 12, 0);
    m_headerIcon = new QLabel(this);
    m_headerIcon->setPixmap(roomIcon(QStringLiteral("people"), Qt::white, 20));
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("participantsHeader"));
    m_header->setTextFormat(Qt::PlainText);
    m_header->setStyleSheet(QStringLiteral("color: white; font-size: 15px; font-weight: 700;"));
    head->addWidget(m_headerIcon);
    head->addWidget(m_header, 1);
    col->addLayout(head);
    col->addWidget(divider(this));

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("participantsList"));
    m_list->setModel(&m_model);
    // The view takes ownership of neither the model nor the delegate.
    m_list->setItemDelegate(&delegate);
    // Lets the view measure one row and reuse the result, which holds only while the delegate
    // gives every row the same height.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    // Rows are not selected; a tap is left to the delegate's editorEvent().
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, mouse moves would arrive only while a button is held.
    m_list->setMouseTracking(true);
    // An opaque list would hide the background picture that the panel paints.
    m_list->setStyleSheet(QStringLiteral("QListView{background: transparent;}"));
    // Every row is laid out left to right; only its texts follow the language.
    m_list->setLayoutDirection(Qt::LeftToRight);
    m_entering = new QLabel(this);
    m_entering->setObjectName(QStringLiteral("participantsEntering"));
    m_entering->setAlignment(Qt::AlignCenter);
    m_entering->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.8); font-size: 14px;"));
    // List and label have the same stretch and refresh() shows just one of them, so the visible
    // one fills the space.
    col->addWidget(m_list, 1);
    col->addWidget(m_entering, 1);
    col->addWidget(divider(this));

    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(12, 0, 12, 0);
    foot->setSpacing(10);
    foot->addWidget(new RoundedLogo(this));
    auto* mark = new ProductMark(this);
    mark->setMinimumWidth(130);
    foot->addWidget(mark, 1);
    col->addLayout(foot);
    m_audio = new QPushButton(this);
    m_audio->setObjectName(QStringLiteral("audioSettingsButton"));
    m_audio->setIcon(QIcon(roomIcon(QStringLiteral("tune"), Qt::white, 18)));
    m_audio->setCursor(Qt::PointingHandCursor);
    m_audio->setStyleSheet(QStringLiteral("QPushButton{color: white; font-size: 13px; font-weight: 700; "
                                          "border: 1px solid white; border-radius: 10px; padding: 6px; "
                                          "background: transparent;} QPushButton:hover{background: "
                                          "rgba(255,255,255,0.12);}"));
    auto* audioRow = new QHBoxLayout;
    audioRow->setContentsMargins(12, 0, 12, 0);
    audioRow->addWidget(m_audio);
    col->addLayout(audioRow);
    connect(m_audio, &QPushButton::clicked, this, &ParticipantsPanel::audioSettingsRequested);

    // Only signals that can change the row count are connected; dataChanged leaves the header as
    // it is.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &ParticipantsPanel::refresh);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &ParticipantsPanel::refresh);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &ParticipantsPanel::refresh);
    // Fills the header before the first retranslate(), for example "participants (0)" from the
    // default title and an empty model.
    refresh();
}

void ParticipantsPanel::retranslate(const core::Translator& t)
{
    // The title is stored apart from the label because refresh() joins it with the count each
    // time.
    m_title = t.tr("participants");
    m_entering->setText(t.tr("entering"));
    m_audio->setText(t.tr("audio_settings"));
    refresh();
}

void ParticipantsPanel::setBackgroundPicture(const QImage& picture)
{
    m_background = picture;
    update();
}

QString ParticipantsPanel::headerText() const { return m_header->text(); }

void ParticipantsPanel::refresh()
{
    const int n = m_model.rowCount();
    m_header->setText(m_title + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')'));
    m_list->setVisible(n > 0);
    // An empty model is taken to mean that the room is still being entered.
    m_entering->setVisible(n == 0);
}

void ParticipantsPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The order matters: base colour, picture, a 55% black veil that keeps white text readable,
    // then the edge line, which the veil must not darken.
    p.fillRect(rect(), QColor(0x2A, 0x1F, 0x4F));
    if (!m_background.isNull()) {
        // Scales the picture to cover the panel and centres it: 1600x900 in a 360x900 panel stays
        // 1600 wide and starts at x = -620, with the overhang cut at both sides.
        const QSize cover = m_background.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover);
        p.drawImage(target, m_background);
    }
    p.fillRect(rect(), QColor(0, 0, 0, int(0.55 * 255)));
    QColor line(Qt::white);
    line.setAlphaF(0.9);
    p.fillRect(QRect(width() - 1, 0, 1, height()), line);
}

}  // namespace kv::room
