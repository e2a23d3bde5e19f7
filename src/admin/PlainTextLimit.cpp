/*
 * Cuts the field's text back to the limit once at construction and again on each textChanged
 * signal.
 */
#include "admin/PlainTextLimit.h"

#include "core/i18n/TextCut.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace kv::admin {

PlainTextLimit::PlainTextLimit(QPlainTextEdit& field, qsizetype maxUnits)
    : QObject(&field), m_field(field), m_max(maxUnits)
{
    connect(&field, &QPlainTextEdit::textChanged, this, &PlainTextLimit::enforce);
    enforce();
}

void PlainTextLimit::enforce()
{
    // setPlainText() below emits textChanged again, so this flag ends the nested call at once.
    if (m_cutting)
        return;
    const QString text = m_field.toPlainText();
    if (text.size() <= m_max)
        return;
    m_cutting = true;
    const int at = m_field.textCursor().position();
    const QString kept = core::cutToUnits(text, m_max);
    m_field.setPlainText(kept);
    QTextCursor c = m_field.textCursor();
    // setPlainText() puts the cursor at the start, so the old position is restored here: with 10
    // units kept, 12 becomes 10 and 4 stays 4.
    c.setPosition(int(std::min<qsizetype>(at, kept.size())));
    m_field.setTextCursor(c);
    m_cutting = false;
}

}  // namespace kv::admin
