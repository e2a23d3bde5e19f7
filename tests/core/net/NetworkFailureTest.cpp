/*
 * Checks two halves of one contract: the marker search that decides whether an error text means a
 * network failure, and the typed failure that builds such a text from a Qt reply error. The first
 * table gives plain strings to the search. The second builds a failure from an error code and a
 * timed-out flag, checks its prefix, and sends the text back through the same search, so a prefix
 * the search does not know fails there. The last test draws the line between network-level codes
 * and HTTP status codes.
 */
#include "core/net/NetworkFailure.h"

#include <gtest/gtest.h>

namespace {

using kv::core::isNetworkError;
using kv::core::NetworkFailure;

struct MarkerCase {
    const char* text;
    bool network;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkerCase.
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IsNetworkError : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(IsNetworkError, FindsTheMarkersInAnyCase)
{
    EXPECT_EQ(isNetworkError(QString::fromUtf8(GetParam().text)), GetParam().network) << GetParam().text;
}

// "Operation canceled" is false here, and the second table uses that same text as Qt's wording, so
// there only the added prefix can make it count as network.
INSTANTIATE_TEST_SUITE_P(
    Markers, IsNetworkError,
    ::testing::Values(MarkerCase{"SocketException: Connection refused", true},
                      MarkerCase{"SOCKETEXCEPTION", true}, MarkerCase{"HttpException: oops", true},
                      MarkerCase{"TimeoutException after 20s", true}, MarkerCase{"HandshakeException: bad cert", true},
                      MarkerCase{"Connection Abort by peer", true}, MarkerCase{"connection reset", true},
                      MarkerCase{"Connection closed before full header", true},
                      MarkerCase{"Connection refused", true}, MarkerCase{"Network is unreachable", true},
                      MarkerCase{"Failed host lookup: api", true}, MarkerCase{"ClientException: x", true},
                      MarkerCase{"NetworkException: SocketException: y", true},
                      MarkerCase{"Null check operator used on a null value", false},
                      MarkerCase{"Operation canceled", false}, MarkerCase{"", false}));

struct FailureCase {
    QNetworkReply::NetworkError code;
    // Decides between the two OperationCanceledError rows: true gives "TimeoutException: ", false
    // gives "ClientException: ".
    bool timedOut;
    const char* prefix;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << "code " << int(c.code) << (c.timedOut ? " timed out" : ""); }

class NetworkFailureText : public ::testing::TestWithParam<FailureCase> {};

// Every network-level failure must read as a network error, whatever Qt's own text says.
TEST_P(NetworkFailureText, BeginsWithItsKindAndCountsAsNetwork)
{
    const auto f = NetworkFailure::fromReply(GetParam().code, QStringLiteral("Operation canceled"), GetParam().timedOut);
    EXPECT_TRUE(f.text().startsWith(QString::fromLatin1(GetParam().prefix))) << f.text().toStdString();
    EXPECT_TRUE(isNetworkError(f.text()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NetworkFailureText,
    ::testing::Values(FailureCase{QNetworkReply::ConnectionRefusedError, false, "SocketException: "},
                      FailureCase{QNetworkReply::RemoteHostClosedError, false, "SocketException: "},
                      FailureCase{QNetworkReply::HostNotFoundError, false, "SocketException: "},
                      FailureCase{QNetworkReply::OperationCanceledError, true, "TimeoutException: "},
                      FailureCase{QNetworkReply::TimeoutError, false, "TimeoutException: "},
                      FailureCase{QNetworkReply::SslHandshakeFailedError, false, "HandshakeException: "},
                      FailureCase{QNetworkReply::OperationCanceledError, false, "ClientException: "},
                      FailureCase{QNetworkReply::ProtocolFailure, false, "ClientException: "}));

// A server that answers 404 or 500 was reached, so those codes are not network-level. A proxy
// timeout is, and NoError is not.
TEST(NetworkFailure, HttpStatusErrorsAreNotNetworkLevel)
{
    EXPECT_TRUE(NetworkFailure::isNetworkLevel(QNetworkReply::ConnectionRefusedError));
    EXPECT_TRUE(NetworkFailure::isNetworkLevel(QNetworkReply::ProxyTimeoutError));
    EXPECT_FALSE(NetworkFailure::isNetworkLevel(QNetworkReply::ContentNotFoundError));
    EXPECT_FALSE(NetworkFailure::isNetworkLevel(QNetworkReply::InternalServerError));
    EXPECT_FALSE(NetworkFailure::isNetworkLevel(QNetworkReply::NoError));
}

}  // namespace
