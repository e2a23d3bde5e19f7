/*
 * Checks the functions that turn legal and FAQ texts into sections, question and answer pairs,
 * bold runs and dates. Tables of small inputs fix the exact rules, and a random test then feeds
 * both parsers noisy text and checks only what must hold for all results. Expected values are
 * compared whole, so order and spacing count too.
 */
#include "legal/LegalMarkup.h"

#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using namespace kv::legal;
using kv::core::AppLang;

struct SectionsCase {
    const char* name;
    const char* text;
    std::vector<LegalSection> expected;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of the struct. A
// failing case is then shown by its name instead of raw bytes.
void PrintTo(const SectionsCase& c, std::ostream* os) { *os << c.name; }

class ParseSections : public ::testing::TestWithParam<SectionsCase> {};

TEST_P(ParseSections, GivesTheSectionsAndParagraphs)
{
    EXPECT_EQ(parseLegalSections(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// Neighbouring lines are joined with a space and an empty line ends the paragraph, so "a", "b",
// empty, "c" gives "a b" and "c". A bullet line stands alone, which is why the "c" after it begins
// a new paragraph.
INSTANTIATE_TEST_SUITE_P(
    Markup, ParseSections,
    ::testing::Values(
        SectionsCase{"empty", "", {}},
        SectionsCase{"only blanks", "  \n\n \t\n", {}},
        SectionsCase{"lines join, empty line splits", "a\nb\n\nc", {{"", {"a b", "c"}}}},
        SectionsCase{"bullet splits", "a\n• b\nc", {{"", {"a", "• b", "c"}}}},
        SectionsCase{"untitled opening then titled", "intro\n# One\ntext", {{"", {"intro"}}, {"One", {"text"}}}},
        SectionsCase{"heading without text", "# Alone", {{"Alone", {}}}},
        SectionsCase{"two hashes keep one", "## Deep\nx", {{"# Deep", {"x"}}}},
        SectionsCase{"bare hash is untitled", "#\nx", {{"", {"x"}}}},
        SectionsCase{"trimmed lines", "  # T  \n   p1  \n  p2 ", {{"T", {"p1 p2"}}}},
        SectionsCase{"windows line ends", "# T\r\na\r\n\r\nb\r\n", {{"T", {"a", "b"}}}},
        SectionsCase{"arabic", "# مقدمة\nنص **مهم**", {{"مقدمة", {"نص **مهم**"}}}}));

struct FaqCase {
    const char* name;
    const char* text;
    std::vector<FaqItem> expected;
};

void PrintTo(const FaqCase& c, std::ostream* os) { *os << c.name; }

class ParseFaqItems : public ::testing::TestWithParam<FaqCase> {};

TEST_P(ParseFaqItems, GivesQuestionsAndAnswers)
{
    EXPECT_EQ(parseFaq(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// The first line of a block is the question and the rest becomes one answer: "Q2", "A2a", "A2b"
// gives "Q2" with "A2a A2b". A line holding only spaces also separates blocks.
INSTANTIATE_TEST_SUITE_P(
    Markup, ParseFaqItems,
    ::testing::Values(FaqCase{"single line block", "Q?", {{"Q?", ""}}},
                      FaqCase{"blocks split by a line of spaces", "Q1\nA1\n   \nQ2\nA2a\nA2b",
                              {{"Q1", "A1"}, {"Q2", "A2a A2b"}}},
                      FaqCase{"hash and bullet mean nothing", "# Q\n• A", {{"# Q", "• A"}}},
                      FaqCase{"empty", "\n\n", {}}));

TEST(BoldRuns, OddPiecesAreBold)
{
    // The text is cut at each "**" and pieces are counted from zero, so "b" is piece 1 and bold.
    EXPECT_EQ(boldRuns("a **b** c"), (std::vector<TextRun>{{"a ", false}, {"b", true}, {" c", false}}));
    // The piece before the marker is empty and dropped, and the marker needs no closing partner.
    EXPECT_EQ(boldRuns("**all bold"), (std::vector<TextRun>{{"all bold", true}}));
    EXPECT_TRUE(boldRuns("").empty());
    EXPECT_TRUE(boldRuns("****").empty());
    EXPECT_EQ(boldRuns("x**"), (std::vector<TextRun>{{"x", false}}));
}

TEST(LegalDocument, TextForLanguageAndDate)
{
    const QJsonObject doc{{"ar", "  نص  "}, {"en", "   "}, {"updatedAt", "2026-10-01T12:00:00Z"}};
    EXPECT_EQ(legalTextFor(doc, AppLang::ar), QStringLiteral("نص"));
    // Languages without a text of their own read the Arabic one.
    EXPECT_EQ(legalTextFor(doc, AppLang::zh), QStringLiteral("نص"));
    EXPECT_EQ(legalTextFor(doc, AppLang::fr), QStringLiteral("نص"));
    // English does not fall back to Arabic: a blank English text gives no value, leaving the
    // choice to the caller.
    EXPECT_FALSE(legalTextFor(doc, AppLang::en).has_value()) << "only spaces";
    EXPECT_FALSE(legalTextFor(std::nullopt, AppLang::ar).has_value());
    EXPECT_FALSE(legalTextFor(QJsonObject{{"ar", 5}}, AppLang::ar).has_value());

    EXPECT_EQ(legalUpdatedDate(doc), "2026-10-01");
    // A date without its day is refused rather than shown in part.
    EXPECT_FALSE(legalUpdatedDate(QJsonObject{{"updatedAt", "2026-10"}}).has_value());
    EXPECT_FALSE(legalUpdatedDate(QJsonObject{{"updatedAt", 20261001}}).has_value());
    EXPECT_FALSE(legalUpdatedDate(std::nullopt).has_value());
}

// Text from the network: any input parses, quickly, and the result keeps its invariants.
TEST(LegalMarkupProperty, RandomInputNeverBreaksTheParsers)
{
    // Mixes markup signs, blanks, HTML characters and Arabic letters. The line feed is listed
    // twice, so breaks come up more often.
    const QString alphabet = QStringLiteral("ab #*\n\n\r\t•مث{}<>&\\\"");
    // A fixed seed repeats the same 3000 texts on every run, so a failure can be reproduced.
    QRandomGenerator rng(20261231);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int len = int(rng.bounded(200));
        for (int i = 0; i < len; ++i)
            text += alphabet.at(rng.bounded(int(alphabet.size())));
        for (const LegalSection& s : parseLegalSections(text)) {
            // A section may lack a title or paragraphs, but not both.
            EXPECT_TRUE(!s.title.isEmpty() || !s.paragraphs.isEmpty());
            for (const QString& p : s.paragraphs) {
                EXPECT_FALSE(p.isEmpty());
                EXPECT_FALSE(p.contains(QLatin1Char('\n')));
                (void)boldRuns(p);
            }
        }
        for (const FaqItem& f : parseFaq(text))
            EXPECT_FALSE(f.question.isEmpty());
    }
}

}  // namespace
