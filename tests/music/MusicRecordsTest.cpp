/*
 * Checks, with no room or server involved, how music data is read and worded: tracks from JSON,
 * the now-playing map, playing times, file names and upload errors. Apart from the playing times,
 * each topic is a table of rows that one parameterised test runs through. The two readers treat
 * bad input differently: MusicTrack::fromJson throws MusicJsonError, while NowPlaying::read
 * returns no value. In both tables an expected std::nullopt stands for that refusal.
 */
#include "music/MusicSheet.h"
#include "music/MusicTrack.h"
#include "music/NowPlaying.h"
#include "music/SongFormat.h"
#include "room/QStringPrinter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using music::MusicTrack;
using music::NowPlaying;

// Goes through QJsonObject so that the map holds the QVariants Qt makes from JSON, with a JSON
// null as a present key. Text that is not an object, such as "null", gives std::nullopt.
std::optional<QVariantMap> mapOf(const char* json)
{
    const QJsonDocument d = QJsonDocument::fromJson(json);
    return d.isObject() ? std::optional<QVariantMap>(d.object().toVariantMap()) : std::nullopt;
}

struct TrackCase {
    const char* name;
    const char* json;
    std::optional<MusicTrack> expected;  // none: refused
};

class MusicTrackJson : public ::testing::TestWithParam<TrackCase> {};

TEST_P(MusicTrackJson, ReadsOrRefuses)
{
    const QJsonDocument d = QJsonDocument::fromJson(GetParam().json);
    // The array is wrapped too, so that [1] reaches fromJson as an array; anything else would
    // arrive as a null value.
    const QJsonValue v = d.isObject() ? QJsonValue(d.object()) : d.isArray() ? QJsonValue(d.array()) : QJsonValue();
    if (GetParam().expected)
        EXPECT_EQ(MusicTrack::fromJson(v), *GetParam().expected);
    else
        EXPECT_THROW((void)MusicTrack::fromJson(v), music::MusicJsonError);
}

// A number id becomes text (7 to "7") and a fractional duration loses its fraction (12.9 to 12).
// Null counts as missing for name and duration. A number too large for the duration, 1e300, costs
// just the duration, but a wrong type such as "60" refuses the whole track.
INSTANTIATE_TEST_SUITE_P(
    Music, MusicTrackJson,
    ::testing::Values(
        TrackCase{"Full", R"({"id": "a1", "url": "http://h/a.mp3", "name": "Song", "duration_sec": 245})",
                  MusicTrack{"a1", "http://h/a.mp3", QStringLiteral("Song"), 245}},
        TrackCase{"NumberIdAndFractionalDuration", R"({"id": 7, "url": "u", "duration_sec": 12.9})",
                  MusicTrack{"7", "u", std::nullopt, 12}},
        TrackCase{"NoNameNoDuration", R"({"id": "x", "url": "u"})", MusicTrack{"x", "u", std::nullopt, std::nullopt}},
        TrackCase{"NullNameAndDuration", R"({"id": "x", "url": "u", "name": null, "duration_sec": null})",
                  MusicTrack{"x", "u", std::nullopt, std::nullopt}},
        TrackCase{"HugeDurationIsNone", R"({"id": "x", "url": "u", "duration_sec": 1e300})",
                  MusicTrack{"x", "u", std::nullopt, std::nullopt}},
        TrackCase{"NameNotText", R"({"id": "x", "url": "u", "name": 5})", std::nullopt},
        TrackCase{"DurationText", R"({"id": "x", "url": "u", "duration_sec": "60"})", std::nullopt},
        TrackCase{"IdObject", R"({"id": {}, "url": "u"})", std::nullopt},
        TrackCase{"NotAnObject", R"([1])", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct NowPlayingCase {
    const char* name;
    const char* json;  // "null": no map
    // Two empty results must stay apart: NowPlaying{} is a valid answer, as for no map at all, and
    // std::nullopt means the map was malformed.
    std::optional<NowPlaying> expected;  // none: dropped
};

class NowPlayingRead : public ::testing::TestWithParam<NowPlayingCase> {};

TEST_P(NowPlayingRead, ReadsOrDrops) { EXPECT_EQ(NowPlaying::read(mapOf(GetParam().json)), GetParam().expected); }

// Playing is the default: a missing or null "playing" reads as true, and an explicit false stops.
// startedAt loses its fraction, 1000.7 to 1000, but 1e300 drops the whole record, unlike a track's
// huge duration.
INSTANTIATE_TEST_SUITE_P(
    Music, NowPlayingRead,
    ::testing::Values(
        NowPlayingCase{"NoMap", "null", NowPlaying{}},
        NowPlayingCase{"MissingPlayingPlays", R"({"trackId": "7", "url": "u", "startedAt": 1000.7})",
                       NowPlaying{QStringLiteral("7"), QStringLiteral("u"), true, 1000}},
        NowPlayingCase{"PlayingNullPlays", R"({"trackId": "7", "playing": null})",
                       NowPlaying{QStringLiteral("7"), std::nullopt, true, std::nullopt}},
        NowPlayingCase{"Stopped", R"({"trackId": null, "url": null, "playing": false, "startedAt": null})",
                       NowPlaying{std::nullopt, std::nullopt, false, std::nullopt}},
        NowPlayingCase{"ExtraKeysIgnored", R"({"trackId": "7", "title": "t", "artist": 5})",
                       NowPlaying{QStringLiteral("7"), std::nullopt, true, std::nullopt}},
        NowPlayingCase{"TrackIdNumberDropped", R"({"trackId": 7})", std::nullopt},
        NowPlayingCase{"UrlListDropped", R"({"url": []})", std::nullopt},
        NowPlayingCase{"PlayingTextDropped", R"({"playing": "yes"})", std::nullopt},
        NowPlayingCase{"StartedAtTextDropped", R"({"startedAt": "now"})", std::nullopt},
        NowPlayingCase{"StartedAtBeyondAnyClockDropped", R"({"startedAt": 1e300})", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SongFormatTest, MinutesAndSeconds)
{
    // Seconds are padded to two digits and minutes are not: 245 is 4 * 60 + 5, so 4:05.
    EXPECT_EQ(music::formatMinSec(245), QStringLiteral("4:05"));
    EXPECT_EQ(music::formatMinSec(361), QStringLiteral("6:01"));
    EXPECT_EQ(music::formatMinSec(0), QStringLiteral("0:00"));
    EXPECT_EQ(music::formatMinSec(59), QStringLiteral("0:59"));
    EXPECT_EQ(music::formatMinSec(600), QStringLiteral("10:00"));
}

struct FileCase {
    const char* file;
    const char* mime;
    const char* name;
};

class SongFileNames : public ::testing::TestWithParam<FileCase> {};

TEST_P(SongFileNames, MimeAndName)
{
    const QString file = QString::fromUtf8(GetParam().file);
    EXPECT_EQ(music::audioMimeForExtension(music::songExtension(file)), QString::fromLatin1(GetParam().mime));
    EXPECT_EQ(music::songName(file), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Music, SongFileNames,
                         ::testing::Values(FileCase{"Song.M4A", "audio/mp4", "Song"},
                                           FileCase{"clip.mp4", "audio/mp4", "clip"},
                                           FileCase{"a.aac", "audio/aac", "a"},
                                           FileCase{"voice.OGG", "audio/ogg", "voice"},
                                           FileCase{"song.final.mp3", "audio/mpeg", "song.final"},
                                           FileCase{"track", "audio/mpeg", "track"},
                                           FileCase{"أغنية.wav", "audio/mpeg", "أغنية"}));

struct ErrorCase {
    const char* error;
    const char* shown;
};

class UploadErrorText : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(UploadErrorText, FirstCodeContainedWins)
{
    EXPECT_EQ(music::MusicSheet::uploadErrorText(QString::fromUtf8(GetParam().error)), QString::fromUtf8(GetParam().shown));
}

// Codes are found anywhere in the text, so a prefix like "Exception: " does no harm. With two
// codes the function's own order decides, not their place: too_large comes first in the text, yet
// the quota sentence is shown. Text with no known code gets the general failure sentence.
INSTANTIATE_TEST_SUITE_P(
    Music, UploadErrorText,
    ::testing::Values(ErrorCase{"Exception: quota_reached", "وصلت الحدّ (4 أغانٍ) — احذف أغنية أوّلًا"},
                      ErrorCase{"too_long", "المدّة تتجاوز 6 دقائق"},
                      ErrorCase{"too_large", "الحجم يتجاوز 15 ميغابايت"},
                      ErrorCase{"unsupported_type", "صيغة غير مدعومة (mp3/m4a/aac/ogg)"},
                      ErrorCase{"music_not_allowed_here", "الموسيقى غير مسموحة في هذا النوع من الغرف"},
                      ErrorCase{"forbidden", "لا تملك صلاحيّة الموسيقى"},
                      ErrorCase{"too_large and quota_reached", "وصلت الحدّ (4 أغانٍ) — احذف أغنية أوّلًا"},
                      ErrorCase{"music 500", "فشل الرفع"},
                      ErrorCase{"JsonDecodeError: expected a JSON object", "فشل الرفع"}));

}  // namespace
}  // namespace kv::test
