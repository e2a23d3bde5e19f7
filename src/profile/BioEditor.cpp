/*
 * Lets the user edit a short text in a centred sheet and hands the result back through a
 * coroutine. The widget itself only emits saved or cancelled; ask() creates it, shows it in an
 * OverlaySheet, turns those signals into a stored answer and waits for the sheet to close.
 */
#include "profile/BioEditor.h"

#include "core/i18n/Translator.h"
#include "core/ui/OverlaySheet.h"
#include "profile/SheetWait.h"
#include "profile/ProfileLook.h"

#include <qcoro/qcorosignal.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kv::profile {

BioEditor::BioEditor(const core::Translator& t, const QString& bio, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bioEditor"));
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(t.tr("edit_bio"), this);
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    m_field = new QPlainTextEdit(bio, this);
    m_field->setObjectName(QStringLiteral("bioField"));
    m_field->setPlaceholderText(t.tr("bio_hint"));
    column->addWidget(m_field);
    // At most the limit: longer input (typed or pasted) is cut back.
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_field->toPlainText();
        if (text.size() > ProfileLook::kBioLimit) {
            // Without the blocker, setPlainText would emit textChanged and re-enter this handler.
            // It also puts the cursor at the start, hence the move to the end. With a limit of
            // 500, a paste that brings the text to 520 keeps the first 500.
            const QSignalBlocker block(m_field);
            m_field->setPlainText(text.left(ProfileLook::kBioLimit));
            m_field->moveCursor(QTextCursor::End);
        }
    });
    auto* row = new QHBoxLayout;
    m_cancel = new QPushButton(t.tr("cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_save = new QPushButton(t.tr("save"), this);
    m_save->setObjectName(QStringLiteral("save"));
    row->addWidget(m_cancel);
    row->addWidget(m_save);
    column->addLayout(row);
    connect(m_cancel, &QPushButton::clicked, this, &BioEditor::cancelled);
    // Text of blanks only is saved as an empty string, which a caller can tell from the empty
    // optional of a cancel.
    connect(m_save, &QPushButton::clicked, this,
            [this] { Q_EMIT saved(m_field->toPlainText().left(ProfileLook::kBioLimit).trimmed()); });
}

QCoro::Task<std::optional<QString>> BioEditor::ask(QWidget* context, const core::Translator& t, QString bio)
{
    auto* editor = new BioEditor(t, bio);
    QPointer<core::OverlaySheet> sheet = core::OverlaySheet::showOver(context, editor, core::OverlaySheet::Placement::center);
    if (!sheet)
        co_return std::nullopt;
    // Shared by this coroutine and the save handler; it stays empty unless saved fires.
    auto answer = std::make_shared<std::optional<QString>>();
    // The answer is stored before closing, because closing is what ends the wait below.
    connect(editor, &BioEditor::saved, sheet, [answer, sheet](const QString& text) {
        *answer = text;
        sheet->closeSheet();
    });
    connect(editor, &BioEditor::cancelled, sheet, [sheet] { sheet->closeSheet(); });
    co_await untilClosed(sheet);
    co_return *answer;
}

}  // namespace kv::profile
