/*
 * Walks the raw text once and collects the keys of the outermost object in written order, which a
 * parsed QJsonObject would lose because it keeps its keys sorted. Brackets inside strings must not
 * count towards the depth, so string and escape state are tracked first.
 */
#include "JsonKeyOrder.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kv::standin {

QList<QString> keyOrder(const QByteArray& text)
{
    QList<QString> keys;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"') {
                inString = false;
                // For {"a":{"b":1},"c":"d"} the result is a, c: "b" closes at depth 2, and "d" is
                // followed by a brace instead of a colon.
                if (depth == 1) {
                    qsizetype j = i + 1;
                    while (j < text.size() && (text[j] == ' ' || text[j] == '\n'))
                        ++j;
                    // Wrapping the quoted slice in an array lets the JSON parser undo its escapes.
                    if (j < text.size() && text[j] == ':')
                        keys.append(QJsonDocument::fromJson("[" + text.mid(start, i - start + 1) + "]")
                                        .array()
                                        .at(0)
                                        .toString());
                }
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            start = i;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

}  // namespace kv::standin
