/*
 * Takes a picture from the user's file choice to compressed bytes. pickChatImage awaits the
 * chooser, reads the file itself and hands the bytes to compressPickedChatImage, which runs
 * compressChatImage on the chatImageWorker pool and awaits the result. Choosing nothing ends in
 * none, while a failed read or compression is thrown as ChatImagePickException and reaches whoever
 * awaits the task.
 */
#include "chat/ChatImagePicker.h"

#include "chat/ChatImageChecks.h"
#include "chat/CompressChatImage.h"

#include <QFile>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

namespace kv::chat {

namespace {
Q_LOGGING_CATEGORY(lcChatImgPick, "kv.chat.imgpick")

// The picker's own limit, applied before the compression tries.
constexpr QSize kPickerBox(1024, 1024);
// Larger files are not read at all: no picture worth sending needs more.
constexpr qint64 kMaxPickedFileBytes = 64 * 1024 * 1024;
}  // namespace

ChatImageFileChooser chatImageFileDialog()
{
    return [](QWidget* parent) -> QCoro::Task<std::optional<QString>> {
        QPointer<QFileDialog> dialog = new QFileDialog(parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(QStringLiteral("Images (*.jpg *.jpeg *.png *.webp *.gif *.bmp)"));
        // Lives in the coroutine frame, so the handler's reference stays valid during the wait
        // below; a dialog closed without a choice leaves it empty.
        std::optional<QString> chosen;
        QObject::connect(dialog.data(), &QFileDialog::fileSelected, dialog.data(),
                         [&chosen](const QString& file) { chosen = file; });
        dialog->open();
        co_await qCoro(dialog.data(), &QDialog::finished);
        co_return chosen;
    };
}

QCoro::Task<CompressedChatImage> compressPickedChatImage(QByteArray bytes)
{
    QFuture<ChatImageCompression> work =
        QtConcurrent::run(&chatImageWorker(), [b = std::move(bytes)] { return compressChatImage(b, kPickerBox); });
    ChatImageCompression result = co_await work;
    // The worker returns a failure as a value; it becomes an exception here, after the await.
    if (auto* error = std::get_if<ChatImagePickError>(&result))
        throw ChatImagePickException(*error);
    CompressedChatImage image = std::get<CompressedChatImage>(std::move(result));
    // Compression can succeed and still miss the sending limit: 600,000 bytes pass, 600,001 do
    // not.
    if (image.bytes.size() > kMaxChatImageBytes)
        throw ChatImagePickException(ChatImagePickError::tooLarge);
    co_return image;
}

QCoro::Task<std::optional<CompressedChatImage>> pickChatImage(QWidget* parent, ChatImageFileChooser chooser)
{
    if (!chooser)
        chooser = chatImageFileDialog();
    // The chooser is a by-value parameter, so it stays in this coroutine's frame during the wait;
    // a chooser lambda with captures needs that, as its coroutine reads them from the lambda
    // object.
    const std::optional<QString> path = co_await chooser(parent);
    if (!path || path->isEmpty())
        co_return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcChatImgPick).noquote() << "[chat_img] picked file not read:" << file.errorString();
        throw ChatImagePickException(ChatImagePickError::unreadable);
    }
    // Checked before readAll, so an oversized file is not loaded into memory; exactly 64 MiB still
    // passes.
    if (file.size() > kMaxPickedFileBytes)
        throw ChatImagePickException(ChatImagePickError::tooLarge);
    QByteArray bytes = file.readAll();
    CompressedChatImage image = co_await compressPickedChatImage(std::move(bytes));
    co_return image;
}

}  // namespace kv::chat
