/*
 * Keeps the text rows in a constant table and hands out a view of it. The table has static
 * storage, so the span stays valid throughout the run.
 */
#include "core/TranslationTable.h"

namespace kv::core {

namespace {
// clang-format off
constexpr TranslationRow kRows[] = {
    {"app_name", {"غرف صوتية", "Rovod Iruvi", "语音房间", "Salons vocaux"}},
    {"loading", {"جارٍ التحميل…", "Loading…", "加载中…", "Chargement…"}},
    {"retry", {"إعادة المحاولة", "Retry", "重试", "Réessayer"}},
    {"action_failed", {"تعذّر الإجراء", "Action failed", "操作失败", "Action impossible"}},
};
// clang-format on
}  // namespace

std::span<const TranslationRow> translationRows() { return kRows; }

}  // namespace kv::core
