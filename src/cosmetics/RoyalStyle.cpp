/*
 * Builds the preset looks of the royal cards as one table of literals and finds a preset by its
 * key. The table is put together on the first request, kept for the rest of the run and handed out
 * by const reference, so a lookup copies no style and both public functions read the same objects.
 * Data flows one way: literals go through c() into the rows, the rows into the shared list, and
 * callers get references into that list. The first row doubles as the fallback for unknown keys,
 * which makes the row order part of the behaviour.
 */
#include "cosmetics/RoyalStyle.h"

#include <algorithm>

namespace kv::cosmetics {

namespace {

// Reads 0xAARRGGBB with its alpha. The QColor constructor that takes a QRgb ignores the alpha and
// would turn the translucent entries opaque: c(0x1410213A) has alpha 0x14 = 20 of 255, about 8 %,
// over red 16, green 33 and blue 58. A literal therefore needs its leading FF to be opaque.
QColor c(QRgb argb) { return QColor::fromRgba(argb); }

// Two pairs share a pattern (oasis and blossom, aurora and stardust); the other eight have one
// each, so ten of the twelve patterns are in use.
QList<RoyalStyle> makePresets()
{
    // Each row fills RoyalStyle by position, so the values must follow the order of the fields.
    // Neighbours of one type, such as orbA and orbB or the run glowA, glowB, glowC, ink, can be
    // swapped without a compile error, and the list lengths are not checked either. Every tint has
    // alpha 0x14. glowA and glowB have alphas 0x33 and 0x4D, except in sunset, crimson, desert and
    // blossom, where they are 0xB4 and 0x66 and glowA repeats the second background colour. The
    // shimmer's alpha is 0xAA, in aurora 0x88.
    return {
        RoyalStyle{
            QStringLiteral("royal-aurora"), QStringLiteral("شفق ملكي"),
            QStringLiteral("طيف سماوي بألوان أزرق ملكي وفوشيا مضيئة."),
            {c(0xFF2563EB), c(0xFF7C3AED), c(0xFFEC4899)}, {c(0xFF0F172A), c(0xFF1F2937)},
            {c(0xFF60A5FA), c(0xFFC084FC)}, {c(0xFFF472B6), c(0xFF2563EB)},
            {c(0xFF60A5FA), c(0xFFE879F9), c(0xFF38BDF8)}, c(0x1410213A), {c(0xFF60A5FA), c(0xFFEC4899)},
            {c(0xFFE0F2FE), c(0xFFE9D5FF), c(0xFFFFE4E6)}, c(0x332563EB), c(0x4D7C3AED), c(0xFFF472B6), c(0xFFFFFFFF),
            {c(0xFF38BDF8), c(0xFFEC4899)}, RoyalPattern::sparkles, c(0x88BAE6FD)},
        RoyalStyle{
            QStringLiteral("royal-empire"), QStringLiteral("العصر الإمبراطوري"),
            QStringLiteral("درجات قرمزية وذهبية عتيقة لفخامة ملكية كلاسيكية."),
            {c(0xFF7F1D1D), c(0xFFB45309), c(0xFFF59E0B)}, {c(0xFF160808), c(0xFF3B1610)},
            {c(0xFFE11D48), c(0xFFF97316)}, {c(0xFFF97316), c(0xFFF59E0B)},
            {c(0xFFFDE68A), c(0xFFE11D48), c(0xFFF97316)}, c(0x14C2410C), {c(0xFFFACC15), c(0xFFE11D48)},
            {c(0xFFFFF7AE), c(0xFFFDE68A), c(0xFFEAB308)}, c(0x33F59E0B), c(0x4DFACC15), c(0xFFE11D48), c(0xFF1F130A),
            {c(0xFFF97316), c(0xFFFACC15)}, RoyalPattern::diamonds, c(0xAAFDE68A)},
        RoyalStyle{
            QStringLiteral("royal-sunset"), QStringLiteral("غروب ملكي"),
            QStringLiteral("توليفة خوخية وفوشيا تغلف أجواء الغروب النابضة."),
            {c(0xFFF97316), c(0xFFFF5D8F), c(0xFFFFC2A1)}, {c(0xFF270817), c(0xFF451227)},
            {c(0xFFFF7BA3), c(0xFFFFC6B7)}, {c(0xFFFF9770), c(0xFFE11D65)},
            {c(0xFFFFC2D1), c(0xFFFF9770), c(0xFFE11D65)}, c(0x14FF5D8F), {c(0xFFFF9AA2), c(0xFFF97316)},
            {c(0xFFFFE4E1), c(0xFFFFC2D1), c(0xFFFFF5F0)}, c(0xB4451227), c(0x66FF8BA7), c(0xFFFF9770), c(0xFFFFFFFF),
            {c(0xFFFF5D8F), c(0xFFFFC2A1)}, RoyalPattern::waves, c(0xAAFFC2D1)},
        RoyalStyle{
            QStringLiteral("royal-oasis"), QStringLiteral("واحة زمردية"),
            QStringLiteral("درجات تركواز وليمون منعشة تحاكي واحة استوائية."),
            {c(0xFF0EA5E9), c(0xFF10B981), c(0xFFA3E635)}, {c(0xFF01211A), c(0xFF064E3B)},
            {c(0xFF34D399), c(0xFFA3E635)}, {c(0xFF22D3EE), c(0xFF0EA5E9)},
            {c(0xFF5EEAD4), c(0xFFA7F3D0), c(0xFFBBF7D0)}, c(0x1425805A), {c(0xFF34D399), c(0xFFA3E635)},
            {c(0xFFD1FAE5), c(0xFFDCFCE7), c(0xFFF0FDF4)}, c(0x3325D9B3), c(0x4D5EEAD4), c(0xFFA3E635), c(0xFFFFFFFF),
            {c(0xFF22D3EE), c(0xFFA3E635)}, RoyalPattern::rosettes, c(0xAAA7F3D0)},
        RoyalStyle{
            QStringLiteral("royal-stardust"), QStringLiteral("غبار النجوم"),
            QStringLiteral("ليلة كونية عميقة مع بريق فضي متلألئ."),
            {c(0xFF4338CA), c(0xFF312E81), c(0xFF111827)}, {c(0xFF080B1F), c(0xFF1E1B4B)},
            {c(0xFF818CF8), c(0xFFC7D2FE)}, {c(0xFF5B21B6), c(0xFF312E81)},
            {c(0xFFE0E7FF), c(0xFFA5B4FC), c(0xFF6366F1)}, c(0x14182544), {c(0xFF8B5CF6), c(0xFF818CF8)},
            {c(0xFFE9D5FF), c(0xFFDBEAFE), c(0xFFFDF4FF)}, c(0x33343360), c(0x4D818CF8), c(0xFFA855F7), c(0xFFFFFFFF),
            {c(0xFF6366F1), c(0xFF38BDF8)}, RoyalPattern::sparkles, c(0xAAC7D2FE)},
        RoyalStyle{
            QStringLiteral("royal-crimson"), QStringLiteral("لهيب قرمزي"),
            QStringLiteral("مزيج عنابي ووردي لامع لوهج ملكي جريء."),
            {c(0xFF9D174D), c(0xFFBE185D), c(0xFFF472B6)}, {c(0xFF2B061E), c(0xFF4D1024)},
            {c(0xFFF472B6), c(0xFFFACAC3)}, {c(0xFFE11D48), c(0xFFF97393)},
            {c(0xFFFECDD3), c(0xFFE11D48), c(0xFFF472B6)}, c(0x14BE185D), {c(0xFFF87171), c(0xFFF472B6)},
            {c(0xFFFFE4E6), c(0xFFFBCFE8), c(0xFFFFCDD2)}, c(0xB44D1024), c(0x66F472B6), c(0xFFF97393), c(0xFFFFFFFF),
            {c(0xFFE11D48), c(0xFFF472B6)}, RoyalPattern::chevrons, c(0xAAFBCFE8)},
        RoyalStyle{
            QStringLiteral("royal-emerald"), QStringLiteral("زمرد ملكي"),
            QStringLiteral("غابة زمردية غنية تعانق دفء الذهب الطبيعي."),
            {c(0xFF064E3B), c(0xFF047857), c(0xFF84CC16)}, {c(0xFF021B16), c(0xFF0F3D2E)},
            {c(0xFF22C55E), c(0xFF84CC16)}, {c(0xFF10B981), c(0xFF059669)},
            {c(0xFFBBF7D0), c(0xFF86EFAC), c(0xFFFDE68A)}, c(0x141A3F32), {c(0xFF34D399), c(0xFFFBBF24)},
            {c(0xFFD1FAE5), c(0xFFE7FBBE), c(0xFFFDE68A)}, c(0x3322C55E), c(0x4D34D399), c(0xFFFDE68A), c(0xFFFFFFFF),
            {c(0xFF10B981), c(0xFFEAB308)}, RoyalPattern::scales, c(0xAAFDE68A)},
        RoyalStyle{
            QStringLiteral("royal-icy"), QStringLiteral("ثلج قطبي"),
            QStringLiteral("تدرجات جليدية صافية تمنح إحساساً قطبياً نقياً."),
            {c(0xFF0EA5E9), c(0xFF60A5FA), c(0xFFBFDBFE)}, {c(0xFF0B1D33), c(0xFF1C3A5A)},
            {c(0xFF38BDF8), c(0xFFCFFAFE)}, {c(0xFF60A5FA), c(0xFFBFDBFE)},
            {c(0xFFCFFAFE), c(0xFFE0F2FE), c(0xFFBAE6FD)}, c(0x1421474C), {c(0xFF38BDF8), c(0xFFCFFAFE)},
            {c(0xFFBAE6FD), c(0xFFD8F3FF), c(0xFFEFF6FF)}, c(0x3338BDF8), c(0x4D60A5FA), c(0xFFCCFBF1), c(0xFFFFFFFF),
            {c(0xFF38BDF8), c(0xFFCFFAFE)}, RoyalPattern::hatching, c(0xAACFFAFE)},
        RoyalStyle{
            QStringLiteral("royal-noir"), QStringLiteral("ليل مخملي"),
            QStringLiteral("أسود مخملي مع وميض نحاسي لمحبي الفخامة العصرية."),
            {c(0xFF111827), c(0xFF1F2937), c(0xFF6B7280)}, {c(0xFF090C12), c(0xFF131722)},
            {c(0xFF9CA3AF), c(0xFFE2E8F0)}, {c(0xFF6B7280), c(0xFF4B5563)},
            {c(0xFF9CA3AF), c(0xFFF59E0B), c(0xFFE2E8F0)}, c(0x14161C26), {c(0xFFE0E7FF), c(0xFFF59E0B)},
            {c(0xFFE5E7EB), c(0xFFF3F4F6), c(0xFFFFEDD5)}, c(0x332D3442), c(0x4D9CA3AF), c(0xFFF59E0B), c(0xFFFFFFFF),
            {c(0xFF9CA3AF), c(0xFFF59E0B)}, RoyalPattern::crosses, c(0xAAF59E0B)},
        RoyalStyle{
            QStringLiteral("royal-galaxy"), QStringLiteral("مجرة نيون"),
            QStringLiteral("أضواء نيون زاهية تزدان بإشعاع مجري حي."),
            {c(0xFF0EA5E9), c(0xFF7C3AED), c(0xFFD946EF)}, {c(0xFF0B0B2B), c(0xFF1F1B4B)},
            {c(0xFF38BDF8), c(0xFFD946EF)}, {c(0xFF10B981), c(0xFF7C3AED)},
            {c(0xFF22D3EE), c(0xFFD946EF), c(0xFF7C3AED)}, c(0x14101B3A), {c(0xFF22D3EE), c(0xFFD946EF)},
            {c(0xFFBAE6FD), c(0xFFFBCFE8), c(0xFFF5F3FF)}, c(0x33225476), c(0x4D7C3AED), c(0xFFD946EF), c(0xFFFFFFFF),
            {c(0xFF22D3EE), c(0xFFD946EF)}, RoyalPattern::rays, c(0xAAD946EF)},
        RoyalStyle{
            QStringLiteral("royal-desert"), QStringLiteral("صحراء ذهبية"),
            QStringLiteral("دفء الرمال الذهبية مع خيوط عنبر متوهجة."),
            {c(0xFFB45309), c(0xFFEAB308), c(0xFFFDE68A)}, {c(0xFF3B2207), c(0xFF5C3310)},
            {c(0xFFF59E0B), c(0xFFFDE68A)}, {c(0xFFEA580C), c(0xFFF97316)},
            {c(0xFFFDE68A), c(0xFFF97316), c(0xFFECC94B)}, c(0x14B45309), {c(0xFFFDE68A), c(0xFFF97316)},
            {c(0xFFFDE68A), c(0xFFFCD34D), c(0xFFFFEDD5)}, c(0xB45C3310), c(0x66FBBF24), c(0xFFF97316), c(0xFFFFF6DA),
            {c(0xFFF97316), c(0xFFFDE68A)}, RoyalPattern::honeycomb, c(0xAAFDE68A)},
        RoyalStyle{
            QStringLiteral("royal-blossom"), QStringLiteral("زهور ملكية"),
            QStringLiteral("طقم زهري ناعم بدرجات وردية أثيرية ولمسات لؤلؤية."),
            {c(0xFFEC4899), c(0xFFF472B6), c(0xFFFFA3C4)}, {c(0xFF320820), c(0xFF4C102F)},
            {c(0xFFFF80B5), c(0xFFFFD6E8)}, {c(0xFFF472B6), c(0xFFFF8FAB)},
            {c(0xFFFFCFE1), c(0xFFF472B6), c(0xFFFF8FAB)}, c(0x14F472B6), {c(0xFFFDA4AF), c(0xFFFF80B5)},
            {c(0xFFFFE4EC), c(0xFFFFCFE1), c(0xFFFFF5F8)}, c(0xB44C102F), c(0x66F472B6), c(0xFFFF8FAB), c(0xFFFFFFFF),
            {c(0xFFF472B6), c(0xFFFFC0D6)}, RoyalPattern::rosettes, c(0xAAFFCFE1)},
    };
}

}  // namespace

// Gives the one shared list, not a copy. References to it and to its rows stay good until the
// statics are destroyed at program exit, so a caller may hold on to a style without owning it.
const QList<RoyalStyle>& royalStylePresets()
{
    // A function-local static is built on the first call, and the language makes that
    // initialisation happen once even if several threads arrive together. Being const, the list
    // can't be detached or resized later, which would leave references to its rows dangling.
    static const QList<RoyalStyle> presets = makePresets();
    return presets;
}

// Scans the presets in order and returns a reference into the shared list, so there is no null or
// error result to check for. A caller that must tell an unknown key from a real "royal-aurora" has
// to compare the key of the returned style with the one it asked for.
const RoyalStyle& royalStyleFor(const QString& key)
{
    // Binding by const reference matters: a local copy of the list would be gone on return, and
    // the result must point at something that outlives this call.
    const QList<RoyalStyle>& all = royalStylePresets();
    // The comparison is exact and case-sensitive: "royal-noir" matches the ninth row after nine
    // comparisons, while "Royal-Noir" matches none. If two rows had the same key, the later one
    // could not be reached from here.
    const auto it = std::find_if(all.begin(), all.end(), [&](const RoyalStyle& s) { return s.key == key; });
    // front() needs a list with at least one row, which the literal table guarantees. Putting
    // another preset first would change the look given for every unknown key.
    return it != all.end() ? *it : all.front();
}

}  // namespace kv::cosmetics
