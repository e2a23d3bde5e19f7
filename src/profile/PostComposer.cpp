/*
 * Builds the new-post form and runs it inside a bottom sheet. ask() shows the composer and waits
 * for the sheet to close; publish() sends the text and picture and, on success, emits published,
 * which makes ask() close the sheet and give true. m_busy blocks a second publish and a change of
 * picture while a post is being sent.
 */
#include "profile/PostComposer.h"

#include "core/async/Spawn.h"
#include "core/ui/OverlaySheet.h"
#include "profile/SheetWait.h"
#include "profile/DataUrlImage.h"
#include "profile/ProfileApi.h"

#include <qcoro/qcorosignal.h>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::profile {

PostComposer::PostComposer(const ProfileContext& context, ImageFileChooser chooser, QWidget* parent)
    : QWidget(parent), m_context(context), m_chooser(std::move(chooser))
{
    setObjectName(QStringLiteral("postComposer"));
    const core::Translator& t = m_context.translator;
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(t.tr("add_post"), this);
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("write_post"));
    m_text->setPlaceholderText(t.tr("write_post"));
    // The field is two to four text lines high: a line spacing of 20 gives 52 to 92 pixels.
    const int line = QFontMetrics(m_text->font()).lineSpacing();
    m_text->setMinimumHeight(2 * line + 12);
    m_text->setMaximumHeight(4 * line + 12);
    column->addWidget(m_text);
    m_pictureButton = new QPushButton(QStringLiteral("🖼"), this);
    m_pictureButton->setObjectName(QStringLiteral("postPictureButton"));
    column->addWidget(m_pictureButton, 0, Qt::AlignLeading);
    m_attached = new QLabel(t.tr("image_attached"), this);
    m_attached->setObjectName(QStringLiteral("image_attached"));
    m_attached->hide();
    column->addWidget(m_attached);
    m_publish = new QPushButton(t.tr("publish"), this);
    m_publish->setObjectName(QStringLiteral("publish"));
    column->addWidget(m_publish);
    connect(m_pictureButton, &QPushButton::clicked, this, &PostComposer::pickPicture);
    connect(m_publish, &QPushButton::clicked, this, [this] { core::spawn(publish()); });
}

PostComposer::~PostComposer()
{
    *m_alive = false;
}

QCoro::Task<bool> PostComposer::ask(QWidget* context, const ProfileContext& profile, ImageFileChooser chooser)
{
    auto* composer = new PostComposer(profile, std::move(chooser));
    QPointer<core::OverlaySheet> sheet =
        core::OverlaySheet::showOver(context, composer, core::OverlaySheet::Placement::bottom);
    if (!sheet)
        co_return false;
    // Shared between the signal handler and this coroutine, which reads it after the sheet has
    // closed; closing without a post leaves it false.
    auto done = std::make_shared<bool>(false);
    connect(composer, &PostComposer::published, sheet, [done, sheet] {
        *done = true;
        sheet->closeSheet();
    });
    co_await untilClosed(sheet);
    co_return *done;
}

void PostComposer::pickPicture()
{
    if (m_busy)
        return;
    // A pick that gives nothing keeps the earlier picture; a new one replaces it.
    if (auto picked = pickImageAsDataUrl(this, m_chooser, m_context.translator, DataUrlImage::kProfileWidth,
                                         DataUrlImage::kProfileQuality)) {
        m_picture = std::move(picked);
        m_attached->show();
    }
}

void PostComposer::setBusy(bool busy)
{
    m_busy = busy;
    m_publish->setEnabled(!busy);
    m_pictureButton->setEnabled(!busy);
    m_publish->setText(busy ? QStringLiteral("…") : m_context.translator.tr("publish"));
}

QCoro::Task<> PostComposer::publish()
{
    const QString text = m_text->toPlainText().trimmed();
    // Text of blanks alone is empty after trimming, so it needs a picture to be sent.
    if (m_busy || (text.isEmpty() && !m_picture))
        co_return;
    // The composer may be destroyed during the wait; this copy keeps the flag readable then, while
    // m_alive itself would be gone.
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    setBusy(true);
    QStringList images;
    // Copied, not moved, so that the picture is still there for another try.
    if (m_picture)
        images.append(*m_picture);
    QJsonObject answer;
    bool failed = false;
    try {
        answer = co_await ProfileApi(api).createPost(std::move(images), text);
    } catch (...) {
        failed = true;
    }
    // No member may be touched after the wait until this check has passed.
    if (!*alive)
        co_return;
    setBusy(false);
    if (!failed && ProfileApi::succeeded(answer)) {
        Q_EMIT published();
        co_return;
    }
    // An empty std::function throws when called, hence the test. After an exception there is no
    // answer to take a reason from.
    if (m_context.snack)
        m_context.snack(actionFailedText(m_context.translator, failed ? QString() : ProfileApi::reasonOf(answer)));
}

}  // namespace kv::profile
