#pragma once

#include "FeedEndpoint.h"

#include <QByteArray>

namespace kv::standin {

// GET "/role-colors": the role colour catalogue from the seed file, only for a signed-in user.
// update() changes it and reports a change of "role_colors" as the backend does.
class RoleColorsEndpoint final : public FeedEndpoint {
    Q_OBJECT
public:
    explicit RoleColorsEndpoint(StandIn& standIn);
    [[nodiscard]] static RoleColorsEndpoint& of(StandIn& standIn);

    [[nodiscard]] const QByteArray& body() const { return m_body; }
    int update(QByteArray body);

protected:
    void writeBody(QHttpServerResponder& responder) const override;
    [[nodiscard]] bool authorized(const QHttpServerRequest& request) const override;

private:
    QByteArray m_body;
};

}  // namespace kv::standin
