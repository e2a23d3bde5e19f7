/*
 * Builds the bytes of each message a player can send. The functions keep no state and do not check
 * their arguments, so ranges and empty texts are the caller's concern. Intents without arguments
 * go through typed(), the others write out their own keys, and both end in ApiClient::jsonBody.
 * The ordered JSON type keeps keys as written, so reordering an initializer changes the bytes
 * sent.
 */
#include "games/GameIntents.h"

#include "core/api/ApiClient.h"

#include <QJsonDocument>

namespace kv::games {

namespace {
using Json = nlohmann::ordered_json;

QByteArray typed(const char* type) { return core::ApiClient::jsonBody(Json{{"type", type}}); }

Json texts(const QStringList& list)
{
    // Starting from an explicit array makes an empty list go out as [] and not as null.
    Json a = Json::array();
    for (const QString& s : list)
        a.push_back(s.toStdString());
    return a;
}

// A value from a snapshot, kept as it came.
Json fromJson(const QJsonValue& v)
{
    // The two JSON libraries share no value type, so the value travels as text. It is wrapped in
    // an array because a QJsonDocument holds only an array or an object: 7 becomes "[7]", and
    // at(0) takes the 7 out again, still a number.
    QJsonArray wrap{v};
    const QByteArray text = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
    return Json::parse(text.constData(), text.constData() + text.size()).at(0);
}
}  // namespace

QByteArray GameIntents::leave() { return typed("leave"); }
QByteArray GameIntents::start() { return typed("start"); }
QByteArray GameIntents::startWithSeats(int n) { return core::ApiClient::jsonBody(Json{{"type", "start"}, {"seats", n}}); }
QByteArray GameIntents::configureSeats(int n)
{
    // "policy" is left out here, not sent empty; configure() is the form that carries it.
    return core::ApiClient::jsonBody(Json{{"type", "configure"}, {"seats", n}});
}
QByteArray GameIntents::configure(int n, const QString& policy)
{
    return core::ApiClient::jsonBody(Json{{"type", "configure"}, {"seats", n}, {"policy", policy.toStdString()}});
}
// "seat" is one place's index, unlike the count "seats" above.
QByteArray GameIntents::sit(int index) { return core::ApiClient::jsonBody(Json{{"type", "sit"}, {"seat", index}}); }
QByteArray GameIntents::pause() { return typed("pause"); }
QByteArray GameIntents::resume() { return typed("resume"); }
QByteArray GameIntents::end() { return typed("end"); }
QByteArray GameIntents::kick(const QString& uid)
{
    return core::ApiClient::jsonBody(Json{{"type", "kick"}, {"target", uid.toStdString()}});
}
QByteArray GameIntents::ban(const QString& uid)
{
    return core::ApiClient::jsonBody(Json{{"type", "ban"}, {"target", uid.toStdString()}});
}
QByteArray GameIntents::watch() { return typed("watch"); }
QByteArray GameIntents::joinTeam(const QString& team)
{
    return core::ApiClient::jsonBody(Json{{"type", "join"}, {"team", team.toStdString()}});
}
QByteArray GameIntents::pick(int cell) { return core::ApiClient::jsonBody(Json{{"type", "pick"}, {"cell", cell}}); }
QByteArray GameIntents::roll() { return typed("roll"); }
QByteArray GameIntents::move(int piece) { return core::ApiClient::jsonBody(Json{{"type", "move"}, {"piece", piece}}); }
QByteArray GameIntents::draw(const QString& from)
{
    return core::ApiClient::jsonBody(Json{{"type", "draw"}, {"from", from.toStdString()}});
}
QByteArray GameIntents::discard(const QString& card)
{
    return core::ApiClient::jsonBody(Json{{"type", "discard"}, {"card", card.toStdString()}});
}
QByteArray GameIntents::meld(const QList<QStringList>& melds)
{
    // Two melds give a nested array such as [["a","b"],["c"]]; the order of melds and cards is
    // kept.
    Json list = Json::array();
    for (const QStringList& m : melds)
        list.push_back(texts(m));
    return core::ApiClient::jsonBody(Json{{"type", "meld"}, {"melds", list}});
}
QByteArray GameIntents::layoff(const QJsonValue& meldId, const QStringList& cards)
{
    return core::ApiClient::jsonBody(Json{{"type", "layoff"}, {"meldId", fromJson(meldId)}, {"cards", texts(cards)}});
}
QByteArray GameIntents::swapJoker(const QJsonValue& meldId, const QString& card)
{
    // Takes a single card under "realCard", where layoff() sends a list under "cards".
    return core::ApiClient::jsonBody(
        Json{{"type", "swapJoker"}, {"meldId", fromJson(meldId)}, {"realCard", card.toStdString()}});
}
QByteArray GameIntents::undoFire() { return typed("undoFire"); }

}  // namespace kv::games
