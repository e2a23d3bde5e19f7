#pragma once

#include "core/i18n/CoreEnums.h"
#include "legal/LegalSection.h"

#include <QJsonObject>

#include <optional>

namespace kv::legal {

// The line markup of the legal texts: "#" starts a titled section, an empty line ends a
// paragraph, a "•" line is a paragraph of its own. Total over any input: no input fails.
[[nodiscard]] std::vector<LegalSection> parseLegalSections(const QString& text);
// Blocks separated by empty lines: the first line is the question, the rest the answer.
[[nodiscard]] std::vector<FaqItem> parseFaq(const QString& text);

// The document's text for a language: "en" for English, "ar" for every other language.
[[nodiscard]] std::optional<QString> legalTextFor(const std::optional<QJsonObject>& document, core::AppLang lang);
// The first ten characters of "updatedAt" (year-month-day), when it has that many.
[[nodiscard]] std::optional<QString> legalUpdatedDate(const std::optional<QJsonObject>& document);

// One styled run of a paragraph.
struct TextRun {
    QString text;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};
// Splits at every "**": odd pieces are bold; empty pieces are dropped.
[[nodiscard]] std::vector<TextRun> boldRuns(const QString& paragraph);

}  // namespace kv::legal
