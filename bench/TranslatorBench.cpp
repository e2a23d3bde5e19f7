// Translator::tr against a bare QHash of the same texts: the table must cost about one
// extra hash lookup, no more.
#include "core/i18n/TranslationTable.h"
#include "core/i18n/Translator.h"

#include <QHash>
#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<QString> allKeys()
{
    // Converted to QString up front, so neither lookup benchmark pays for decoding UTF-8.
    std::vector<QString> keys;
    for (const auto& row : kv::core::translationRows())
        keys.push_back(QString::fromUtf8(row.key));
    return keys;
}

void BM_TranslatorTr(benchmark::State& state)
{
    const auto keys = allKeys();
    const kv::core::Translator t(kv::core::AppLang::fr);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.tr(keys[i]));
        // Walks the keys in table order and wraps: three keys give 0, 1, 2, 0. The table must have
        // at least one row, since the index is used before any size check.
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_TranslatorTr);

void BM_BareHash(benchmark::State& state)
{
    const auto keys = allKeys();
    QHash<QString, QString> hash;
    // Inserting a key that is already there replaces its text, so a repeated key would keep the
    // last row's.
    for (const auto& row : kv::core::translationRows())
        hash.insert(QString::fromUtf8(row.key), QString::fromUtf8(row.text[3]));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hash.value(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_BareHash);

void BM_TranslatorMissingKey(benchmark::State& state)
{
    const kv::core::Translator t(kv::core::AppLang::ar);
    // A single fixed key, so this loop has no index step, unlike the two above.
    const QString key = QStringLiteral("no_such_key_here");
    for (auto _ : state)
        benchmark::DoNotOptimize(t.tr(key));
}
BENCHMARK(BM_TranslatorMissingKey);

}  // namespace
