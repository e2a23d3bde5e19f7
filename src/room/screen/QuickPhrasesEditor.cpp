/*
 * Lets the user edit the stored phrases in a modal dialog and hands back the one chosen for
 * sending. The constructor builds the frame with a spinner and a disabled save button; populate()
 * runs from the event loop, swaps the spinner for the rows and enables saving. The save button and
 * a row's send button both store through saveAll(), but only sendRow() sets m_result.
 * openQuickPhrasesEditor() waits for the dialog to finish and reads that result, so cancel and a
 * plain save both give none.
 */
#include "room/screen/QuickPhrasesEditor.h"

#include "core/i18n/Translator.h"
#include "core/settings/Preferences.h"
#include "core/ui/Spinner.h"
#include "room/screen/QuickPhrasesStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcQuickPhrases, "kv.room.quick")

const QColor kAmber(0xFF, 0xB3, 0x00);
const QColor kViolet(0x7C, 0x3A, 0xED);
}  // namespace

// The raw preferences pointer is kept for populate() and saveAll(), so it must outlive the dialog.
// Null is allowed: the fields then start empty and nothing is stored.
QuickPhrasesEditor::QuickPhrasesEditor(core::Preferences* preferences, core::AppLang lang, QWidget* parent)
    : QDialog(parent), m_preferences(preferences), m_lang(lang)
{
    const core::Translator t(lang);
    setObjectName(QStringLiteral("quickPhrasesEditor"));
    setLayoutDirection(t.textDirection());
    setWindowTitle(t.tr("quick_phrases"));
    auto* col = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    auto* bolt = new QLabel(QStringLiteral("⚡"), this);
    bolt->setStyleSheet(QStringLiteral("color:%1;").arg(kAmber.name()));
    titleRow->addWidget(bolt);
    titleRow->addSpacing(8);
    auto* title = new QLabel(t.tr("quick_phrases"), this);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    titleRow->addWidget(title, 1);
    col->addLayout(titleRow);

    m_content = new QWidget(this);
    m_content->setFixedWidth(440);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    auto* progress = new core::Spinner(32, m_content);
    m_progress = new QWidget(m_content);
    m_progress->setFixedHeight(120);
    auto* pl = new QVBoxLayout(m_progress);
    pl->addWidget(progress, 0, Qt::AlignCenter);
    content->addWidget(m_progress);
    col->addWidget(m_content);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(t.tr("cancel"), this);
    m_cancel->setObjectName(QStringLiteral("quickPhrasesCancel"));
    m_cancel->setFlat(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new QPushButton(t.tr("save"), this);
    m_save->setObjectName(QStringLiteral("quickPhrasesSave"));
    // Stays off until populate() has made the fields, since there is nothing to collect before
    // that.
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, [this] {
        saveAll();
        accept();
    });
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);
    col->addLayout(actions);

    // The stored phrases arrive after the dialog is up.
    QTimer::singleShot(0, this, &QuickPhrasesEditor::populate);
}

void QuickPhrasesEditor::populate()
{
    const core::Translator t(m_lang);
    // Without preferences the rows still appear, filled from a list of empty texts of the same
    // length.
    const QStringList phrases = m_preferences ? QuickPhrasesStore::load(*m_preferences)
                                              : QStringList(QuickPhrasesStore::kCount, QString());
    // Deleting the widget also takes it out of the content layout and destroys the spinner, which
    // became its child on joining its layout.
    delete m_progress;
    m_progress = nullptr;
    // The cast holds because the constructor gave m_content a QVBoxLayout; changing that layout's
    // type means changing this line too.
    auto* content = static_cast<QVBoxLayout*>(m_content->layout());
    auto* help = new QLabel(t.tr("quick_phrases_help"), m_content);
    help->setTextFormat(Qt::PlainText);
    help->setWordWrap(true);
    help->setStyleSheet(QStringLiteral("font-size:12.5px;color:palette(placeholder-text);"));
    content->addWidget(help);
    content->addSpacing(10);
    const bool rtl = t.textDirection() == Qt::RightToLeft;
    for (int i = 0; i < QuickPhrasesStore::kCount; ++i) {
        auto* row = new QHBoxLayout;
        auto* key = new QLabel(QStringLiteral("F") + QString::number(i + 1), m_content);
        key->setObjectName(QStringLiteral("quickPhraseKey"));
        key->setFixedWidth(34);
        // Keeps the key name's label left-to-right even when the dialog itself runs right-to-left.
        key->setLayoutDirection(Qt::LeftToRight);
        key->setStyleSheet(QStringLiteral("font-weight:bold;color:%1;").arg(kViolet.name()));
        row->addWidget(key);
        auto* field = new QLineEdit(m_content);
        field->setObjectName(QStringLiteral("quickPhraseField"));
        field->setMaxLength(QuickPhrasesStore::kMaxLength);
        field->setPlaceholderText(t.tr("quick_phrase_hint"));
        field->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid palette(mid);border-radius:10px;padding:4px 8px;}"));
        // A stored text of 230 characters shows its first 200, and the next save writes the
        // shortened one.
        field->setText(phrases.value(i).left(QuickPhrasesStore::kMaxLength));
        row->addWidget(field, 1);
        auto* send = new QToolButton(m_content);
        send->setObjectName(QStringLiteral("quickPhraseSend"));
        // The arrow is plain text that the layout direction does not mirror, so the glyph is
        // picked by hand.
        send->setText(rtl ? QStringLiteral("◀") : QStringLiteral("▶"));
        send->setToolTip(t.tr("send"));
        send->setFixedSize(28, 28);
        // The row number is captured by value, so each button keeps its own index after the loop
        // has moved on.
        connect(send, &QToolButton::clicked, this, [this, i] { sendRow(i); });
        row->addWidget(send);
        content->addLayout(row);
        content->addSpacing(6);
        // Both lists grow together in key order: index 0 is F1 in m_fields, in m_sends and in
        // sendRow().
        m_fields << field;
        m_sends << send;
    }
    m_save->setEnabled(true);
    Q_EMIT loaded();
}

bool QuickPhrasesEditor::saveAll()
{
    // Also false before populate() has run, which keeps an empty field list from overwriting the
    // stored phrases with blanks.
    if (!m_preferences || m_fields.isEmpty())
        return false;
    QStringList texts;
    for (QLineEdit* f : m_fields)
        texts << f->text();
    try {
        QuickPhrasesStore::save(*m_preferences, texts);
        return true;
    } catch (const std::exception& e) {
        // The exception ends here as a log line, so callers in button handlers see just the false.
        qCWarning(lcQuickPhrases).noquote() << "quick phrases not saved:" << e.what();
        return false;
    }
}

void QuickPhrasesEditor::sendRow(int index)
{
    if (index < 0 || index >= m_fields.size())
        return;
    // A field holding "  hi  " sends "hi"; one with nothing but spaces does nothing and leaves the
    // dialog open.
    const QString text = m_fields.at(index)->text().trimmed();
    if (text.isEmpty())
        return;
    // Stores every row, not just this one. A failed store is logged and does not hold back the
    // send.
    saveAll();
    // Must be set before accept(), which emits finished() and so lets the waiting coroutine read
    // the result.
    m_result = text;
    accept();
}

QCoro::Task<std::optional<QString>> openQuickPhrasesEditor(QWidget* context, core::AppLang lang,
                                                            core::Preferences* preferences)
{
    // The dialog belongs to the context's window and can be destroyed with it during the wait;
    // QPointer then turns null and the check after the wait returns none.
    QPointer<QuickPhrasesEditor> dialog = new QuickPhrasesEditor(preferences, lang, context ? context->window() : nullptr);
    // Closing must not delete the dialog, because the result is still read from it afterwards.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setModal(true);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    // Copies the phrase out, so it no longer depends on the dialog that is about to be deleted.
    std::optional<QString> result = dialog->result();
    dialog->deleteLater();
    co_return result;
}

}  // namespace kv::room
