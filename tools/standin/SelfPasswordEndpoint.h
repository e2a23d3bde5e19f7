#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace kv::standin {

class StandIn;

// POST "/rooms/<id>/self-password" {"oldPassword", "newPassword"}: the caller's own account,
// as recorded at its entry into the room. Master and support accounts, and role accounts with
// a colour key, may change it; guests, member codes and royal entries get "not_supported".
// "wrong_old_password" is counted per account: after five, every try gets "locked". A new
// password under six characters is "weak_password", the current one "same_password". A change
// holds for the account's next login. Answers {"ok": true} or {"ok": false, "reason"}.
class SelfPasswordEndpoint final : public QObject {
    Q_OBJECT
public:
    static constexpr int kWrongTriesBeforeLock = 5;
    static constexpr int kMinLength = 6;

    explicit SelfPasswordEndpoint(StandIn& standIn);
    ~SelfPasswordEndpoint() override;

    [[nodiscard]] static SelfPasswordEndpoint& of(StandIn& standIn);
    // Wrong old passwords counted for an account ("<login>/<room>/<name>").
    [[nodiscard]] int wrongTries(const QString& account) const { return m_wrong.value(account); }
    // A fixed answer for every request (status and body as sent); an empty body turns it off.
    void setRawAnswer(int status, QByteArray body, QByteArray contentType = "application/json");

private:
    StandIn& m_standIn;
    QHash<QString, int> m_wrong;
    int m_rawStatus = 0;
    QByteArray m_rawBody;
    QByteArray m_rawType;
};

}  // namespace kv::standin
