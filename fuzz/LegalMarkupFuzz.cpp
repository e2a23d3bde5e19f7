/*
 * Runs the same text through the legal section parser and the FAQ parser, and traps on a section
 * with neither title nor paragraphs or an item without a question.
 */
#include "legal/LegalMarkup.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto& section : kv::legal::parseLegalSections(text)) {
        if (section.title.isEmpty() && section.paragraphs.isEmpty())
            __builtin_trap();
        for (const QString& p : section.paragraphs)
            (void)kv::legal::boldRuns(p);
    }
    for (const auto& item : kv::legal::parseFaq(text)) {
        if (item.question.isEmpty())
            __builtin_trap();
    }
    return 0;
}
