#include "LobbyFixture.h"

#include "core/nav/HomeTabs.h"
#include "core/i18n/Translator.h"
#include "lobby/HomeScreen.h"
#include "lobby/LobbyStatusView.h"
#include "lobby/RoomListView.h"
#include "lobby/RoomSearchScreen.h"
#include "lobby/RoomsModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kv::test {

namespace {
const core::Translator ar(core::AppLang::ar);
using Mode = lobby::LobbyStatusView::Mode;

class RoomSearchTest : public LobbyFixture {
protected:
    // Selects the tab before going home, so the home page opens on the search. The result is null
    // when the tab body is of another type.
    lobby::RoomSearchScreen* search()
    {
        scope->read(core::homeTabProvider).set(2);
        if (router->topName() != QLatin1String("/home"))
            router->go("/home");
        return qobject_cast<lobby::RoomSearchScreen*>(topAs<lobby::HomeScreen>()->tabBody());
    }
    // Types character by character, as keystrokes arrive (QTest's key clicks take ASCII only).
    static void type(QLineEdit& field, const QString& text)
    {
        for (const QChar c : text)
            field.insert(QString(c));
    }
    // Waits for the next search to answer and be applied or dropped.
    bool answered(lobby::RoomSearchScreen* s)
    {
        // The spy is made after the text was changed. That works because the answer arrives
        // through the event loop, which runs again only inside wait().
        QSignalSpy spy(s, &lobby::RoomSearchScreen::searchFinished);
        return spy.wait(5000);
    }
};
}  // namespace

TEST_F(RoomSearchTest, StartsWithThePlaceholderAndTypingSendsOneTrimmedRequest)
{
    auto* s = search();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->status().mode(), Mode::message);
    EXPECT_EQ(s->status().messageText(), ar.tr("search_rooms_hint"));
    EXPECT_EQ(s->field().placeholderText(), ar.tr("search_rooms_hint"));

    // Four inserts, a space and three letters, must end in one request whose q holds the three
    // letters without the space.
    type(s->field(), QStringLiteral(" سهر"));
    EXPECT_EQ(s->status().mode(), Mode::loading);
    // Nothing has been sent yet although the status already shows loading: the request goes out
    // later, from the event loop.
    EXPECT_EQ(lobby().requestCount("/rooms/search"), 0);
    ASSERT_TRUE(answered(s));
    EXPECT_EQ(lobby().requestCount("/rooms/search"), 1);
    EXPECT_EQ(lobby().requests().last().value("q"), "سهر");
    EXPECT_EQ(s->status().mode(), Mode::content);
    ASSERT_GT(s->list().rooms().rowCount(), 0);
    for (int i = 0; i < s->list().rooms().rowCount(); ++i)
        EXPECT_TRUE(s->list().rooms().at(i).name.contains("سهر"));
}

TEST_F(RoomSearchTest, BlankAloneSendsNothingAndTwoWordsGoWithAPlus)
{
    auto* s = search();
    type(s->field(), " ");
    EXPECT_EQ(s->status().mode(), Mode::message);
    EXPECT_FALSE(s->busy());
    s->field().setText(QStringLiteral("سهرة الأحباب"));
    ASSERT_TRUE(answered(s));
    // The blank between the words becomes a plus, and the Arabic letters are percent-encoded as
    // UTF-8.
    EXPECT_EQ(lobby().requests().last().rawQuery, "q=%D8%B3%D9%87%D8%B1%D8%A9+%D8%A7%D9%84%D8%A3%D8%AD%D8%A8%D8%A7%D8%A8");
    // A count of one also proves that the single blank typed earlier sent nothing.
    EXPECT_EQ(lobby().requestCount("/rooms/search"), 1);
}

TEST_F(RoomSearchTest, NoResultsThenFailureThenClearShowsThePlaceholder)
{
    auto* s = search();
    s->field().setText("zzzz-nothing");
    ASSERT_TRUE(answered(s));
    EXPECT_EQ(s->status().messageText(), ar.tr("search_no_results"));
    EXPECT_EQ(s->status().iconText(), "🚫");

    lobby().setFailStatusFor("/rooms/search", 500);
    s->field().setText("x");
    ASSERT_TRUE(answered(s));
    EXPECT_EQ(s->status().messageText(), ar.tr("search_failed"));

    // Clearing takes effect at once, without waiting for an answer, and replaces the failure text
    // as well.
    s->field().clear();
    EXPECT_EQ(s->status().messageText(), ar.tr("search_rooms_hint"));
    EXPECT_FALSE(s->busy());
}

TEST_F(RoomSearchTest, ALateAnswerIsNotShownAfterClearingOrUnderANewerQuery)
{
    auto* s = search();
    lobby().setSearchDelayMs("slow", 600);
    QSignalSpy received(&lobby(), &standin::LobbyEndpoints::requestReceived);
    s->field().setText("slow");
    // Waiting until the server has the request makes sure it is under way when the field is
    // cleared; otherwise nothing might be sent at all.
    ASSERT_TRUE(received.wait(5000));
    s->field().clear();
    QSignalSpy finished(s, &lobby::RoomSearchScreen::searchFinished);
    ASSERT_TRUE(finished.wait(5000));
    // The signal's first argument is false for an answer that was dropped.
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(s->status().messageText(), ar.tr("search_rooms_hint"));

    // Under a newer query: only the newer answer shows.
    s->field().setText("slow");
    ASSERT_TRUE(received.wait(5000));
    s->field().setText(QStringLiteral("سهرة"));
    QSignalSpy applied(s, &lobby::RoomSearchScreen::searchApplied);
    ASSERT_TRUE(applied.wait(5000));
    EXPECT_EQ(lobby().requests().last().value("q"), "سهرة");
    finished.clear();
    // Three requests mean slow, slow and the newer word, so the second slow answer may still be
    // due. It gets up to five seconds to arrive before the list is checked, and its absence is no
    // failure.
    if (lobby().requestCount("/rooms/search") == 3 && finished.isEmpty())
        finished.wait(5000);
    EXPECT_EQ(s->status().mode(), Mode::content);
    for (int i = 0; i < s->list().rooms().rowCount(); ++i)
        EXPECT_TRUE(s->list().rooms().at(i).name.contains("سهرة"));
}

TEST_F(RoomSearchTest, ResultsAreLockedOrEnterableAsOnTheRoomsPage)
{
    lobby().setRooms(QJsonDocument::fromJson(R"([
      {"id": 1, "country_id": 1, "name": "مفتوحة", "is_open": true},
      {"id": 2, "country_id": 1, "name": "مفتوحة موقوفة", "is_open": true, "is_suspended": true}])")
                         .array());
    auto* s = search();
    s->field().setText(QStringLiteral("مفتوحة"));
    ASSERT_TRUE(answered(s));
    ASSERT_EQ(s->list().rooms().rowCount(), 2);
    // Both rooms are open, so the suspension alone locks the second one.
    EXPECT_FALSE(s->list().rooms().data(s->list().rooms().index(0), lobby::RoomsModel::LockedRole).toBool());
    EXPECT_TRUE(s->list().rooms().data(s->list().rooms().index(1), lobby::RoomsModel::LockedRole).toBool());
}

}  // namespace kv::test
