/*
 * Turns legal text into values a page can lay out, keeping no state between calls. legalTextFor()
 * picks one language's text from the JSON document, the two parsers cut such text into sections or
 * questions line by line, and boldRuns() splits a single paragraph. Missing or wrongly typed
 * fields give no value, so a caller can fall back to its own text.
 */
#include "legal/LegalMarkup.h"

#include <QJsonValue>

namespace kv::legal {

std::vector<LegalSection> parseLegalSections(const QString& text)
{
    std::vector<LegalSection> sections;
    QString title;
    QStringList paragraphs;
    QStringList pending;

    auto closeParagraph = [&] {
        // Adjacent lines are one paragraph: "a" and "b" on two lines become "a b".
        if (!pending.isEmpty()) {
            paragraphs << pending.join(QLatin1Char(' '));
            pending.clear();
        }
    };
    auto closeSection = [&] {
        closeParagraph();
        // Drops the empty section before a leading heading, but keeps a heading that has no
        // paragraphs.
        if (!title.isEmpty() || !paragraphs.isEmpty())
            sections.push_back({title, paragraphs});
        title.clear();
        paragraphs.clear();
    };

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('#'))) {
            closeSection();
            title = line.mid(1).trimmed();
        } else if (line.isEmpty()) {
            closeParagraph();
        } else if (line.startsWith(QChar(0x2022))) {
            closeParagraph();
            paragraphs << line;
        } else {
            pending << line;
        }
    }
    // No heading follows the last section, so it is closed here.
    closeSection();
    return sections;
}

std::vector<FaqItem> parseFaq(const QString& text)
{
    std::vector<FaqItem> items;
    QString question;
    QStringList answer;
    auto closeItem = [&] {
        // Repeated empty lines arrive here without a question and add nothing.
        if (!question.isEmpty())
            items.push_back({question, answer.join(QLatin1Char(' '))});
        question.clear();
        answer.clear();
    };
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            closeItem();
        else if (question.isEmpty())
            question = line;
        else
            answer << line;
    }
    closeItem();
    return items;
}

std::optional<QString> legalTextFor(const std::optional<QJsonObject>& document, core::AppLang lang)
{
    if (!document)
        return std::nullopt;
    const QJsonValue v = document->value(lang == core::AppLang::en ? QLatin1String("en") : QLatin1String("ar"));
    if (!v.isString())
        return std::nullopt;
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> legalUpdatedDate(const std::optional<QJsonObject>& document)
{
    if (!document)
        return std::nullopt;
    const QJsonValue v = document->value(QLatin1String("updatedAt"));
    if (!v.isString() || v.toString().size() < 10)
        return std::nullopt;
    return v.toString().left(10);
}

std::vector<TextRun> boldRuns(const QString& paragraph)
{
    std::vector<TextRun> runs;
    const QStringList pieces = paragraph.split(QStringLiteral("**"));
    // "a **b** c" gives "a ", "b", " c", and index 1 is bold. Text that starts with "**" has an
    // empty piece 0, which keeps the count right.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].isEmpty())
            runs.push_back({pieces[i], i % 2 == 1});
    }
    return runs;
}

}  // namespace kv::legal
