/*
 * Runs the media check against the shipped helper program, against shell scripts in its place, and
 * with no program to start. MediaCheck::run gives an empty string when media can be played and
 * otherwise a text that says what went wrong.
 */
#include "core/MediaCheck.h"
#include "core/MediaLibrary.h"
#include "support/TestWait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using namespace kv;

// Sets an environment variable for one test; the check's program inherits it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name)
    {
        // An unset variable is kept apart from one set to an empty value, so that the destructor
        // can restore either state.
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept and not the text, so the name must outlive this object; string literals
    // do.
    const char* m_name;
    std::optional<QByteArray> m_old;
};

TEST(MediaCheck, TheShippedProgramFindsTheLibrary)
{
    EXPECT_EQ(test::await(core::MediaCheck::run(QStringLiteral(KV_MEDIA_CHECK_PROGRAM))), QString());
}

TEST(MediaCheck, TheShippedProgramSaysWhatIsMissing)
{
    // No plugins anywhere, and a registry of the test's own so the real one is left alone.
    QTemporaryDir dir;
    // These are declared after the directory, so the environment is put back before the directory
    // is deleted.
    ScopedEnv system("GST_PLUGIN_SYSTEM_PATH_1_0", dir.filePath("none").toUtf8());
    ScopedEnv plugins("GST_PLUGIN_PATH_1_0", dir.filePath("none").toUtf8());
    ScopedEnv registry("GST_REGISTRY_1_0", dir.filePath("registry.bin").toUtf8());
    const QString failure = test::await(core::MediaCheck::run(QStringLiteral(KV_MEDIA_CHECK_PROGRAM)));
    // Although no plugin can be found at all, the answer names a single element.
    EXPECT_EQ(failure, QStringLiteral("GStreamer: element filesrc missing"));
}

struct ProgramCase {
    const char* name;
    const char* script;
    const char* failure;
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class MediaCheckProgram : public testing::TestWithParam<ProgramCase> {};

TEST_P(MediaCheckProgram, ItsAnswerIsTheCheck)
{
    const QString failure = test::await(core::MediaCheck::run(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(GetParam().script)}));
    EXPECT_EQ(failure, QString::fromUtf8(GetParam().failure));
}

// The exit code decides, not the output: "chatter" with code 0 is a success. On failure the
// program's own text is used without the newline that echo adds. A silent failure gets a message
// with its code, and death by a signal is told apart from an exit.
INSTANTIATE_TEST_SUITE_P(
    Answers, MediaCheckProgram,
    testing::Values(ProgramCase{"Success", "exit 0", ""},
                    ProgramCase{"SuccessWithOutput", "echo chatter; exit 0", ""},
                    ProgramCase{"ItsText", "echo 'GStreamer: element avdec_h264 missing'; exit 1",
                                "GStreamer: element avdec_h264 missing"},
                    ProgramCase{"SilentFailure", "exit 3", "GStreamer: the media check ended with code 3"},
                    ProgramCase{"Crash", "kill -SEGV $$", "GStreamer: the media check crashed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediaCheck, WithoutItsProgramTheCheckRunsHere)
{
    QTemporaryDir dir;
    // Nothing exists at this path in the fresh directory, so the check runs in the test's own
    // process and leaves the library initialised there.
    EXPECT_EQ(test::await(core::MediaCheck::run(dir.filePath("kavelund-media-check"))), QString());
    EXPECT_TRUE(core::MediaLibrary::isInitialized());
}

}  // namespace
