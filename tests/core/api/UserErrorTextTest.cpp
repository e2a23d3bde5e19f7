#include "core/api/ApiError.h"
#include "core/api/UserErrorText.h"
#include "core/backend/AuthError.h"
#include "core/net/JsonDecodeError.h"
#include "core/net/NetworkException.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using kv::core::AppLang;
using kv::core::Translator;
using kv::core::UserErrorKind;

struct ErrorCase {
    const char* name;
    std::exception_ptr error;
    UserErrorKind kind;
    const char* english;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

std::exception_ptr network(kv::core::NetworkFailure::Kind kind, const char* detail)
{
    return std::make_exception_ptr(kv::core::NetworkException({kind, QString::fromUtf8(detail)}));
}

class UserErrorTextTable : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(UserErrorTextTable, ShowsATranslatedSentenceWithoutTechnicalWords)
{
    const ErrorCase& c = GetParam();
    EXPECT_EQ(kv::core::userErrorKindOf(c.error), c.kind);
    const QString en = kv::core::userErrorText(c.error, Translator(AppLang::en));
    const QString ar = kv::core::userErrorText(c.error, Translator(AppLang::ar));
    EXPECT_EQ(en, QString::fromUtf8(c.english));
    EXPECT_NE(ar, en);  // translated, not the English text
    EXPECT_TRUE(ar.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")))) << ar.toStdString();
    static const QRegularExpression technical(
        QStringLiteral("Exception|Error:|Error\\b|Socket|Timeout|Json|Auth[A-Z]|::|\\b[1-5]\\d\\d\\b"));
    for (const QString& text : {en, ar})
        EXPECT_FALSE(text.contains(technical)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UserErrorTextTable,
    ::testing::Values(
        ErrorCase{"ConnectionRefused", network(kv::core::NetworkFailure::Kind::socket, "Connection refused"),
                  UserErrorKind::connection, "No connection. Check the network and try again."},
        ErrorCase{"HandshakeFailed", network(kv::core::NetworkFailure::Kind::handshake, "TLS"),
                  UserErrorKind::connection, "No connection. Check the network and try again."},
        ErrorCase{"TimedOut", network(kv::core::NetworkFailure::Kind::timeout, "no answer within 15000 ms"),
                  UserErrorKind::timeout, "The server took too long to answer. Try again in a moment."},
        ErrorCase{"ServerError", std::make_exception_ptr(kv::core::ApiError(QStringLiteral("countries: 503"))),
                  UserErrorKind::server, "The server could not handle the request. Try again later."},
        ErrorCase{"ServerErrorWithReason",
                  std::make_exception_ptr(kv::core::ApiError(QStringLiteral("rooms: 500 reason= <html>oops</html>"))),
                  UserErrorKind::server, "The server could not handle the request. Try again later."},
        ErrorCase{"AuthUnreachable",
                  std::make_exception_ptr(kv::core::backend::AuthError::fromFailure(
                      {kv::core::NetworkFailure::Kind::socket, QStringLiteral("Connection refused")})),
                  UserErrorKind::connection, "No connection. Check the network and try again."},
        ErrorCase{"AuthServerDown",
                  std::make_exception_ptr(kv::core::backend::AuthError::fromAnswer(503, R"({"msg":"down"})")),
                  UserErrorKind::server, "The server could not handle the request. Try again later."},
        ErrorCase{"BadAnswer", std::make_exception_ptr(kv::core::JsonDecodeError(QStringLiteral("garbage at offset 0"))),
                  UserErrorKind::badAnswer, "The server’s answer could not be read. Try again later."},
        ErrorCase{"KnownRefusal", std::make_exception_ptr(kv::core::ApiError(QStringLiteral("no_permission"))),
                  UserErrorKind::refused, "You don’t have permission to do this."},
        ErrorCase{"UnknownRefusal", std::make_exception_ptr(kv::core::ApiError(QStringLiteral("rooms: 404"))),
                  UserErrorKind::refused, "Action failed"},
        ErrorCase{"AnythingElse", std::make_exception_ptr(std::runtime_error("std::bad_alloc in QList")),
                  UserErrorKind::other, "Action failed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
