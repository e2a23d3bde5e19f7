/*
 * Shows the private thread with one peer and sends text and pictures into it. The session holds
 * the thread: each of its change signals runs redraw(), which refills header, lines and composer,
 * while the panel itself keeps the draft, the reply target and the picture-busy flag. Sending runs
 * in coroutines that test a QPointer after waiting, because panel or session may be gone by then.
 * While it is open the panel is registered as the session's open thread, and it withdraws that on
 * closing.
 */
#include "room/screen/PrivateChatPanel.h"

#include "chat/ChatImagePicker.h"
#include "core/async/Spawn.h"
#include "core/feeds/ColorText.h"
#include "core/pictures/PictureSet.h"
#include "core/ui/MessageDialog.h"
#include "room/RoomSessionController.h"
#include "room/screen/ChatSendOnEnter.h"
#include "room/screen/PrivateBar.h"
#include "room/screen/RoomChatList.h"

#include <QGuiApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::room {

namespace {

Q_LOGGING_CATEGORY(lcPrivatePanel, "kv.room.private")

using Change = RoomSessionController::Change;

// The scale multiplies the point size: 12 * 0.75 at scale 1.5 gives 13.5 points. The result must
// be above zero for Qt to accept it.
QFont scaled(QFont f, double points, double scale, bool bold = false)
{
    f.setPointSizeF(points * scale);
    f.setBold(bold);
    return f;
}

// Reuses the effect already on the widget, so repeated redraws only change its opacity. The widget
// owns the effect.
void setDimmed(QWidget* w, bool dimmed)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(dimmed ? 0.4 : 1.0);
}

}  // namespace

// Members are initialised in the order they are declared, so m_inputs must stay declared before
// m_look, which reads barColors from it. Dark or light is settled here once from the parent's
// window colour; without a parent it is dark.
PrivateChatPanel::PrivateChatPanel(PrivateChatInputs inputs, QString peer, QString name, QWidget* parent)
    : QWidget(parent),
      m_inputs(std::move(inputs)),
      m_look(m_inputs.barColors, parent ? PrivateChatLook::isDark(*parent) : true),
      m_peer(std::move(peer)),
      m_name(std::move(name))
{
    setObjectName(QStringLiteral("privateChatPanel"));
    // Must come before build(), which picks the back arrow by layoutDirection().
    setLayoutDirection(m_inputs.translator.textDirection());
    build();
    if (auto* s = m_inputs.session.data()) {
        // Tells the session which thread is on screen; closePanel() and the destructor take it
        // back.
        s->setOpenThreadPeer(m_peer);
        connect(s, &RoomSessionController::changed, this, [this](RoomSessionController::Changes) { redraw(); });
        // After the first frame: the thread is read.
        QTimer::singleShot(0, this, [this] {
            if (m_inputs.session)
                m_inputs.session->markThreadRead(m_peer);
        });
    }
    // Runs without a session too, so that the labels get their texts; the peer then counts as gone
    // and the composer is locked.
    redraw();
}

PrivateChatPanel::~PrivateChatPanel()
{
    // Clears the entry only if it is still ours. If a panel for another peer has been opened
    // meanwhile, the session already names that peer and must keep it.
    if (auto* s = m_inputs.session.data(); s && s->openThreadPeer() == m_peer)
        s->setOpenThreadPeer(std::nullopt);
}

void PrivateChatPanel::build()
{
    // A zero or negative scale would give an invalid font size, so it falls back to 1.0.
    const double scale = m_inputs.fontScale > 0 ? m_inputs.fontScale : 1.0;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_top = new PrivateBar(m_look, QStringLiteral("top"), this);
    m_top->setFixedHeight(56);
    auto* topRow = new QHBoxLayout(m_top);
    topRow->setContentsMargins(8, 4, 12, 4);
    m_back = new QToolButton(m_top);
    m_back->setObjectName(QStringLiteral("privateBack"));
    m_back->setText(layoutDirection() == Qt::RightToLeft ? QStringLiteral("→") : QStringLiteral("←"));
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, &PrivateChatPanel::closePanel);
    m_avatar = new QLabel(m_top);
    m_avatar->setFixedSize(32, 32);
    m_avatar->setAlignment(Qt::AlignCenter);
    m_avatar->setTextFormat(Qt::PlainText);
    m_avatar->setText(QStringLiteral("👤"));
    m_avatar->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.15); border-radius: 16px;"));
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    m_title = new QLabel(m_top);
    // QLabel would otherwise guess the format and could render a name containing tags as rich
    // text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(scaled(font(), 16.5 * 0.75, scale, true));
    m_subtitle = new QLabel(m_top);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setFont(scaled(font(), 10.5 * 0.75, scale));
    names->addWidget(m_title);
    names->addWidget(m_subtitle);
    topRow->addWidget(m_back);
    topRow->addWidget(m_avatar);
    topRow->addLayout(names, 1);
    column->addWidget(m_top);

    m_list = new RoomChatList(this);
    m_list->setObjectName(QStringLiteral("privateThread"));
    m_list->setSession(m_inputs.session.data());
    m_list->setTranslator(m_inputs.translator);
    m_list->setLooks(m_inputs.chatLooks);
    if (m_inputs.pictureCache)
        m_list->setPictures(new core::PictureSet(*m_inputs.pictureCache, m_list));
    RoomChatList::Hooks hooks;
    // The hooks are stored in the list, so they hold a guarded pointer and do nothing once the
    // panel is gone.
    QPointer<PrivateChatPanel> self(this);
    hooks.reply = [self](const core::ChatMessage& m) {
        if (self)
            self->setReplyTarget(m);
    };
    hooks.messageArea = [self]() -> QWidget* { return self.data(); };
    m_list->setHooks(std::move(hooks));
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("privateEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_list, 1);
    column->addWidget(m_empty, 1);

    m_replyStrip = new QWidget(this);
    m_replyStrip->setObjectName(QStringLiteral("privateReplyStrip"));
    auto* replyRow = new QHBoxLayout(m_replyStrip);
    replyRow->setContentsMargins(12, 4, 8, 4);
    auto* replyIcon = new QLabel(QStringLiteral("↩"), m_replyStrip);
    replyIcon->setTextFormat(Qt::PlainText);
    m_replyText = new QLabel(m_replyStrip);
    m_replyText->setTextFormat(Qt::PlainText);
    m_replyText->setWordWrap(true);
    m_replyText->setFont(scaled(font(), 12 * 0.75, scale));
    // Room for two lines: with a line spacing of 15 the limit is 32 pixels, and a longer preview
    // is cut off.
    m_replyText->setMaximumHeight(QFontMetrics(m_replyText->font()).lineSpacing() * 2 + 2);
    auto* replyClose = new QToolButton(m_replyStrip);
    replyClose->setObjectName(QStringLiteral("privateReplyClose"));
    replyClose->setText(QStringLiteral("✕"));
    replyClose->setAutoRaise(true);
    connect(replyClose, &QToolButton::clicked, this, &PrivateChatPanel::clearReplyTarget);
    replyRow->addWidget(replyIcon);
    replyRow->addWidget(m_replyText, 1);
    replyRow->addWidget(replyClose);
    m_replyStrip->hide();
    column->addWidget(m_replyStrip);

    m_bottom = new PrivateBar(m_look, QStringLiteral("bottom"), this);
    auto* composer = new QHBoxLayout(m_bottom);
    composer->setContentsMargins(8, 6, 8, 6);
    m_imageButton = new QToolButton(m_bottom);
    m_imageButton->setObjectName(QStringLiteral("privateImageButton"));
    m_imageButton->setText(QStringLiteral("🖼"));
    m_imageButton->setAutoRaise(true);
    connect(m_imageButton, &QToolButton::clicked, this, [this] { core::spawn(pickAndSendImage()); });
    m_imageProgress = new QProgressBar(m_bottom);
    // A range of 0 to 0 makes Qt show a busy indicator instead of a percentage.
    m_imageProgress->setRange(0, 0);
    m_imageProgress->setTextVisible(false);
    m_imageProgress->setFixedSize(22, 22);
    m_imageProgress->hide();
    m_state.field = new QPlainTextEdit(m_bottom);
    m_state.field->setObjectName(QStringLiteral("privateField"));
    m_state.field->setFixedHeight(40);
    // Tab moves on to the next widget instead of typing a tab character.
    m_state.field->setTabChangesFocus(true);
    m_state.field->setFont(scaled(font(), 10.5, scale));
    new ChatSendOnEnter(m_state.field, [this] {
        // Enter does not go through the send button, so it tests the flag by which
        // redrawComposer() disables that button.
        if (m_composerEnabled)
            core::spawn(sendComposerText());
    });
    m_send = new QToolButton(m_bottom);
    m_send->setObjectName(QStringLiteral("privateSend"));
    m_send->setText(QStringLiteral("➤"));
    connect(m_send, &QToolButton::clicked, this, [this] { core::spawn(sendComposerText()); });
    composer->addWidget(m_imageButton);
    composer->addWidget(m_imageProgress);
    composer->addWidget(m_state.field, 1);
    composer->addWidget(m_send);
    column->addWidget(m_bottom);
}

void PrivateChatPanel::redraw()
{
    RoomSessionController* s = m_inputs.session.data();
    const core::Translator& t = m_inputs.translator;
    // A message that arrives while the panel is open never stays unread.
    if (s && s->hasUnreadThread(m_peer) && !m_readPending) {
        // redraw() can run inside the session's own changed signal, so the marking waits for the
        // next turn of the event loop. The flag keeps it to one: three changes in the same turn
        // queue a single call.
        m_readPending = true;
        QTimer::singleShot(0, this, [this] {
            m_readPending = false;
            if (m_inputs.session)
                m_inputs.session->markThreadRead(m_peer);
        });
    }
    // Settled before the subtitle and redrawComposer(), which both depend on it. A missing session
    // counts as a departed peer.
    m_gone = !s || s->hasPeerLeft(m_peer) || !s->isPeerInRoom(m_peer);

    const QColor barText = m_top->textColor();
    m_back->setStyleSheet(QStringLiteral("color: %1;").arg(barText.name()));
    const std::optional<QColor> roleColor = s ? m_inputs.roleColors.colorOf(s->colorKeyOf(m_peer)) : std::nullopt;
    QPalette titlePalette = m_title->palette();
    // The colour goes into the palette rather than a style sheet, and titleColor() reads it back
    // from there.
    titlePalette.setColor(QPalette::WindowText, roleColor.value_or(barText));
    m_title->setPalette(titlePalette);
    // The name given at construction wins, then the session's name for the peer, then the raw peer
    // identity.
    m_title->setText(m_name.isEmpty() ? (s ? s->privatePeerName(m_peer) : m_peer) : m_name);
    QColor subtitleColor = barText;
    subtitleColor.setAlphaF(0.7);
    QPalette subtitlePalette = m_subtitle->palette();
    subtitlePalette.setColor(QPalette::WindowText, subtitleColor);
    m_subtitle->setPalette(subtitlePalette);
    m_subtitle->setText(t.tr(m_gone ? "user_left" : "private_messages"));

    const QList<core::ChatMessage> thread = s ? s->privateThreadOf(m_peer) : QList<core::ChatMessage>();
    // Has to be asked before showLines(), while the list still shows the old thread. No lines yet
    // counts as being at the end, so the first fill scrolls down.
    const bool atEnd = m_lines.isEmpty() || m_list->isNearEnd();
    const qsizetype before = m_lines.size();
    m_lines.clear();
    m_lines.reserve(thread.size());
    // Each message is copied, so the colour key filled in below changes the panel's line and not
    // the session's message.
    for (core::ChatMessage m : thread) {
        // The sender's role colour: the one the line carries, else the one the room knows.
        if (!m.senderColorKey && s)
            m.senderColorKey = s->colorKeyOf(m.senderId);
        m_lines.append(std::move(m));
    }
    m_list->showLines(m_lines);
    m_list->setVisible(!thread.isEmpty());
    m_empty->setVisible(thread.isEmpty());
    m_empty->setText(t.tr("no_private_yet"));
    QPalette emptyPalette = m_empty->palette();
    // Over a background picture, which paintEvent() darkens, white stays readable; on the plain
    // page the muted colour is used.
    emptyPalette.setColor(QPalette::WindowText, m_inputs.background.isNull() ? m_look.mutedTextColor() : QColor(Qt::white));
    m_empty->setPalette(emptyPalette);
    // Going from 20 to 21 lines scrolls down only if the reader was near the end; someone reading
    // further up stays there. A change that keeps the count does not scroll.
    if (m_lines.size() != before && atEnd) {
        // After the frame that lays the new line out.
        QTimer::singleShot(0, m_list, [list = QPointer<RoomChatList>(m_list)] {
            if (list)
                list->jumpToEnd();
        });
    }
    redrawComposer();
}

void PrivateChatPanel::redrawComposer()
{
    const RoomSessionController* s = m_inputs.session.data();
    const bool blocked = s && s->chatBlocked();
    // Must be set before hintText() is called below, since that reads the flag to choose its text.
    m_composerEnabled = !m_gone && !blocked;
    const QColor barText = m_bottom->textColor();
    m_state.field->setEnabled(m_composerEnabled);
    m_state.field->setPlaceholderText(hintText());
    // Without a session or a readable colour in my profile, the typed text takes the look's own
    // colour.
    const std::optional<QColor> fieldColor = s ? core::parseHexColor(s->profile().myTextColor) : std::nullopt;
    QPalette fieldPalette = m_state.field->palette();
    fieldPalette.setColor(QPalette::Text, fieldColor.value_or(m_look.textColor()));
    m_state.field->setPalette(fieldPalette);

    const bool royal = s && s->profile().myIsRoyal;
    m_imageButton->setToolTip(m_inputs.translator.tr("send_image"));
    // Button and progress ring take turns in the same place: a royal user sees exactly one of
    // them, anyone else neither.
    m_imageButton->setVisible(royal && !m_state.imageBusy);
    m_imageProgress->setVisible(royal && m_state.imageBusy);
    const bool imageEnabled = m_composerEnabled && !m_state.imageBusy;
    m_imageButton->setEnabled(imageEnabled);
    setDimmed(m_imageButton, !imageEnabled);

    m_send->setEnabled(m_composerEnabled);
    setDimmed(m_send, !m_composerEnabled);
    QColor sendBg = barText;
    sendBg.setAlphaF(m_composerEnabled ? 0.18 : 0.0);
    m_send->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: rgba(%2,%3,%4,%5); border-radius: 18px;"
                                         " min-width: 36px; min-height: 36px; }")
                              .arg(barText.name())
                              .arg(sendBg.red())
                              .arg(sendBg.green())
                              .arg(sendBg.blue())
                              .arg(sendBg.alphaF()));

    if (m_state.replyTarget) {
        m_replyText->setText(core::replyPreviewText(*m_state.replyTarget));
        m_replyStrip->show();
    } else {
        m_replyStrip->hide();
    }
}

QString PrivateChatPanel::titleText() const { return m_title->text(); }
QString PrivateChatPanel::subtitleText() const { return m_subtitle->text(); }
QColor PrivateChatPanel::titleColor() const { return m_title->palette().color(QPalette::WindowText); }

QString PrivateChatPanel::hintText() const
{
    const RoomSessionController* s = m_inputs.session.data();
    const core::Translator& t = m_inputs.translator;
    // Being blocked outranks the peer having left, so with both true the blocked text shows. A
    // known blocker is appended after " · ".
    if (s && s->chatBlocked()) {
        QString hint = t.tr("you_are_chat_blocked");
        if (s->blockedBy() && !s->blockedBy()->isEmpty())
            hint += QStringLiteral(" · ") + *s->blockedBy();
        return hint;
    }
    return t.tr(m_composerEnabled ? "type_here" : "user_left");
}

QStringList PrivateChatPanel::rows() const
{
    QStringList out;
    for (const core::ChatMessage& m : m_lines) {
        QString body = m.text;
        // A picture message is listed by a marker instead of its text, and by a different one once
        // the picture has been released.
        if (m.image)
            body = m.image->released() ? QStringLiteral("انتهت الصورة") : QStringLiteral("📷");
        out << m.senderName + QStringLiteral(": ") + body;
    }
    return out;
}

void PrivateChatPanel::setReplyTarget(core::ChatMessage message)
{
    // The panel keeps its own copy, so the reply target survives redraw() replacing the lines.
    m_state.replyTarget = std::move(message);
    redrawComposer();
    m_state.field->setFocus();
}

void PrivateChatPanel::clearReplyTarget()
{
    m_state.replyTarget.reset();
    redrawComposer();
}

void PrivateChatPanel::closePanel()
{
    // The session is told first, while the panel still exists. The destructor repeats this check
    // for panels that are removed without closePanel().
    if (auto* s = m_inputs.session.data(); s && s->openThreadPeer() == m_peer)
        s->setOpenThreadPeer(std::nullopt);
    Q_EMIT closed();
    if (m_inputs.closePage)
        m_inputs.closePage(this);
    else
        deleteLater();
}

void PrivateChatPanel::showError(const QString& key)
{
    core::showMessageDialog(window(), m_inputs.translator.tr(key), m_inputs.translator.lang());
}

// Empties the composer before the send is confirmed and refills it if nothing went out. Whatever
// is needed after the wait is copied into locals first, because the members are gone if the panel
// is.
QCoro::Task<> PrivateChatPanel::sendComposerText()
{
    RoomSessionController* s = m_inputs.session.data();
    const QString trimmed = m_state.field->toPlainText().trimmed();
    if (!s || trimmed.isEmpty())
        co_return;
    // Copied before clearReplyTarget() wipes it: the send quotes it, and a failed send puts it
    // back.
    const std::optional<core::ChatMessage> reply = m_state.replyTarget;
    // Clearing before the wait means a second Enter finds an empty field and does not send the
    // line twice, and text typed meanwhile belongs to the next message.
    m_state.field->clear();
    if (m_state.replyTarget)
        clearReplyTarget();
    std::optional<QString> replyName, replyText;
    if (reply) {
        replyName = reply->senderName;
        replyText = core::replyPreviewText(*reply);
    }
    QPointer<PrivateChatPanel> self(this);
    QPointer<RoomSessionController> session(s);
    const QString peer = m_peer;
    // Two flags keep the outcomes apart: a plain false from the session restores the draft
    // silently, while an exception also shows the error dialog.
    bool sent = false;
    bool failed = false;
    try {
        sent = co_await s->sendPrivateMessage(peer, trimmed, replyName, replyText);
    } catch (...) {
        failed = true;
        qCInfo(lcPrivatePanel).noquote() << "[private] send failed:" << core::currentExceptionText();
    }
    // From here on widgets are reached only through self, which is null if the panel closed during
    // the send.
    if (!self)
        co_return;
    if (!sent) {
        // Nothing went: the line comes back (into an empty field only), with its reply.
        if (self->m_state.field->toPlainText().isEmpty()) {
            self->m_state.field->setPlainText(trimmed);
            self->m_state.field->moveCursor(QTextCursor::End);
        }
        // A reply target chosen while the send was running is newer and stays.
        if (!self->m_state.replyTarget && reply)
            self->setReplyTarget(*reply);
        if (failed)
            self->showError(QStringLiteral("send_failed"));
        co_return;
    }
    // The session is guarded separately from the panel, since either can go without the other.
    if (session)
        session->markThreadRead(peer);
}

// Picks a picture, sends it and reports failures at the end, after a single check that the panel
// still exists.
QCoro::Task<> PrivateChatPanel::pickAndSendImage()
{
    RoomSessionController* s = m_inputs.session.data();
    if (!s || m_state.imageBusy || !s->profile().myIsRoyal)
        co_return;
    // Set before the first wait, so a second click returns at the guard above instead of opening
    // another picker.
    m_state.imageBusy = true;
    redrawComposer();
    QPointer<PrivateChatPanel> self(this);
    QPointer<RoomSessionController> session(s);
    const QString peer = m_peer;
    std::optional<QString> errorKey;
    try {
        // The copy lives in the coroutine's frame, which remains even if the panel closes during
        // the pick.
        chat::ChatImageFileChooser chooser = m_inputs.chooseFile;
        std::optional<chat::CompressedChatImage> picked = co_await chat::pickChatImage(this, chooser);
        // An empty result sends nothing and shows no error. Both pointers are tested again because
        // time has passed since the pick began.
        if (picked && self && session) {
            chat::CompressedChatImage picture = std::move(*picked);
            // The second test of session runs after the wait, as the session may have ended during
            // the upload.
            if (co_await session->sendPrivateImage(peer, std::move(picture)) && session)
                session->markThreadRead(peer);
        }
    } catch (const chat::ChatImagePickException& e) {
        // Any pick error other than tooLarge is reported as an unreadable picture.
        errorKey = e.error() == chat::ChatImagePickError::tooLarge ? QStringLiteral("image_too_large")
                                                                    : QStringLiteral("image_unreadable");
    } catch (...) {
        qCInfo(lcPrivatePanel).noquote() << "[chat_img] private send failed:" << core::currentExceptionText();
        errorKey = QStringLiteral("image_send_failed");
    }
    if (!self)
        co_return;
    if (errorKey)
        self->showError(*errorKey);
    // Reached after success, an empty pick and caught errors alike, so the busy flag does not
    // outlast the attempt while the panel lives.
    self->m_state.imageBusy = false;
    self->redrawComposer();
}

void PrivateChatPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The page colour goes down first: it is the whole background without a picture and shows
    // through a transparent one.
    p.fillRect(rect(), m_look.pageColor());
    if (m_inputs.background.isNull())
        return;
    const QImage& bg = m_inputs.background;
    // Covers the panel and centres the overhang: an 800x600 picture in a 400x600 panel keeps its
    // size and starts at x = -200.
    const QSize covered = bg.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered);
    p.drawImage(target, bg);
    // A black veil at 110 of 255, about 43%, keeps the thread readable over a bright picture.
    p.fillRect(rect(), QColor(0, 0, 0, 110));
}

}  // namespace kv::room
