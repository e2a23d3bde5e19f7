/*
 * Lets the user compose a story and keeps the sheet open until one is published. The picture is
 * held as a data URL in m_image, from which showPreview() draws; publish() sends it with the
 * trimmed text and then either emits published() or reports a message through the context.
 * showAddStoryDialog() ties that signal to closing the sheet and awaits its end. m_busy locks
 * picking and publishing while a request runs, and m_alive tells the resumed publish() whether the
 * dialog still exists.
 */
#include "profile/stories/AddStoryDialog.h"

#include "core/async/Spawn.h"
#include "core/ui/OverlaySheet.h"
#include "profile/SheetWait.h"
#include "profile/DataUrlImage.h"
#include "profile/ProfileApi.h"
#include "profile/ProfileLook.h"
#include "profile/stories/StoryApi.h"

#include <qcoro/qcorosignal.h>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::profile {

using L = ProfileLook;

AddStoryDialog::AddStoryDialog(const ProfileContext& context, ImageFileChooser chooser, QWidget* parent)
    : QWidget(parent), m_context(context), m_chooser(std::move(chooser))
{
    setObjectName(QStringLiteral("addStoryDialog"));
    const core::Translator& t = m_context.translator;
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("👑 ") + t.tr("add_story"), this);
    title->setObjectName(QStringLiteral("storyTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("storyPreview"));
    m_preview->setFixedHeight(L::kStoryPreviewHeight);
    m_preview->hide();
    column->addWidget(m_preview);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("storyTextField"));
    m_text->setPlaceholderText(t.tr("story_text_hint"));
    // Two line heights, matching the two-line limit below, plus 12 pixels: a spacing of 16 gives
    // 44.
    m_text->setFixedHeight(2 * QFontMetrics(m_text->font()).lineSpacing() + 12);
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        // At most two lines and the character limit.
        QString text = m_text->toPlainText();
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Lines are cut first, then characters, with the line break counted as one of them. A
        // pasted "a", "b", "c" on three lines keeps "a" and "b".
        QString kept = lines.mid(0, 2).join(QLatin1Char('\n')).left(L::kStoryTextLimit);
        if (kept != text) {
            // Without the block, setPlainText() would emit textChanged and enter this handler
            // again.
            const QSignalBlocker block(m_text);
            m_text->setPlainText(kept);
            // Replacing the text puts the cursor at the start, so typing would go on in the wrong
            // place.
            m_text->moveCursor(QTextCursor::End);
        }
    });
    column->addWidget(m_text);
    m_choose = new QPushButton(t.tr("choose_image"), this);
    m_choose->setObjectName(QStringLiteral("choose_image"));
    column->addWidget(m_choose);
    m_publish = new QPushButton(t.tr("publish"), this);
    m_publish->setObjectName(QStringLiteral("publish"));
    m_publish->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_publish);
    connect(m_choose, &QPushButton::clicked, this, &AddStoryDialog::chooseImage);
    connect(m_publish, &QPushButton::clicked, this, [this] { core::spawn(publish()); });
}

AddStoryDialog::~AddStoryDialog()
{
    *m_alive = false;
}

void AddStoryDialog::chooseImage()
{
    if (m_busy)
        return;
    // A pick that yields nothing leaves the earlier picture and its preview as they were.
    if (auto picked = pickImageAsDataUrl(this, m_chooser, m_context.translator, DataUrlImage::kStoryWidth,
                                         DataUrlImage::kStoryQuality)) {
        m_image = std::move(picked);
        showPreview();
    }
}

void AddStoryDialog::showPreview()
{
    // The base64 part of a data URL follows its first comma. No picture, no comma or undecodable
    // bytes all end in a null image, which hides the preview.
    const qsizetype comma = m_image ? m_image->indexOf(QLatin1Char(',')) : -1;
    const QImage image = comma < 0 ? QImage()
                                   : QImage::fromData(QByteArray::fromBase64(m_image->mid(comma + 1).toLatin1()));
    if (image.isNull()) {
        m_preview->hide();
        return;
    }
    // At least 1 wide, so the pixmap is valid even when the dialog is still very narrow.
    const QSize box(std::max(1, width() - 24), L::kStoryPreviewHeight);
    // Scaled to cover the box, with the overhang cut evenly. For a box of 300 by 180, a 600 by 600
    // picture becomes 300 by 300 and is drawn at y = -60, losing 60 pixels above and below.
    const QImage cover = image.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap shown(box);
    shown.fill(Qt::transparent);
    QPainter p(&shown);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(box)), 12, 12);
    p.setClipPath(clip);
    p.drawImage(QPoint((box.width() - cover.width()) / 2, (box.height() - cover.height()) / 2), cover);
    // Painting has to end before the pixmap is handed to the label.
    p.end();
    m_preview->setPixmap(shown);
    m_preview->show();
}

void AddStoryDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_choose->setEnabled(!busy);
    m_publish->setEnabled(!busy);
    m_publish->setText(busy ? QStringLiteral("◌ ") + m_context.translator.tr("publish")
                            : m_context.translator.tr("publish"));
}

QCoro::Task<> AddStoryDialog::publish()
{
    const QString text = m_text->toPlainText().trimmed();
    // A picture or some text is enough; text of spaces alone counts as none.
    if (m_busy || (!m_image && text.isEmpty()))
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    setBusy(true);
    // A copy is sent, so m_image is still there for another try after a failure.
    std::optional<QString> media = m_image;
    QJsonObject answer;
    bool failed = false;
    try {
        answer = co_await StoryApi(api).createStory(std::move(media), text);
    } catch (...) {
        failed = true;
    }
    if (!*alive)
        co_return;  // the sheet was closed meanwhile
    // Unlocked only after the alive check, as this touches the buttons.
    setBusy(false);
    const core::Translator& t = m_context.translator;
    if (!failed && ProfileApi::succeeded(answer)) {
        // Listeners may close the sheet here, so no member is used afterwards.
        Q_EMIT published();
        co_return;
    }
    QString message;
    // An exception leaves no answer to read, so it gets the general text. "story_exists" has its
    // own message, and other reasons are appended to the general one, as in ": too_large".
    if (failed)
        message = t.tr("story_publish_failed");
    else if (ProfileApi::reasonOf(answer) == QLatin1String("story_exists"))
        message = t.tr("story_exists_msg");
    else if (const QString reason = ProfileApi::reasonOf(answer); !reason.isEmpty())
        message = t.tr("story_publish_failed") + QStringLiteral(": ") + reason;
    else
        message = t.tr("story_publish_failed");
    if (m_context.snack)
        m_context.snack(message);
}

QCoro::Task<bool> showAddStoryDialog(QWidget* context, const ProfileContext& profile, ImageFileChooser chooser)
{
    auto* dialog = new AddStoryDialog(profile, std::move(chooser));
    QPointer<core::OverlaySheet> sheet =
        core::OverlaySheet::showOver(context, dialog, core::OverlaySheet::Placement::bottom);
    if (!sheet)
        co_return false;
    // Shared between the slot and this coroutine, so the result can be read after the dialog is
    // gone.
    auto done = std::make_shared<bool>(false);
    QObject::connect(dialog, &AddStoryDialog::published, sheet, [done, sheet] {
        *done = true;
        // The flag is set before this call, because closing may resume the wait below at once.
        sheet->closeSheet();
    });
    co_await untilClosed(sheet);
    co_return *done;
}

}  // namespace kv::profile
