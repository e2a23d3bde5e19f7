/*
 * Answers picture requests by name, from bytes computed on the spot. A request is counted and
 * announced first, then either answered or, while stalled, parked with its responder in m_held
 * until setStalled(false) answers the parked ones in order of arrival. The special names are told
 * apart in answer(); the pixels come from pictureFor(), which tests can call for the expected
 * bytes.
 */
#include "TestImages.h"

#include "EncodedRoutes.h"

#include <QBuffer>
#include <QColor>
#include <QRegularExpression>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QImage>

namespace kv::standin {

TestImages::TestImages(EncodedRoutes& routes, QObject* parent) : QObject(parent)
{
    routes.add(QStringLiteral("/test-images/<arg>"),
                 [this](const QStringList& args, const QHttpServerRequest&, QHttpServerResponder&& resp) {
                     const QString& name = args.at(0);
                     ++m_total;
                     ++m_counts[name];
                     // Counting and the signal come before the stall check, so a test can wait for
                     // a request to arrive and know that it is still unanswered.
                     Q_EMIT requested(name);
                     if (m_stalled) {
                         m_held.emplace_back(name, std::make_unique<QHttpServerResponder>(std::move(resp)));
                         return;
                     }
                     answer(name, resp);
                 });
}

// Defined here because the header only forward-declares QHttpServerResponder, and deleting the
// held ones needs the full type.
TestImages::~TestImages() = default;

void TestImages::setStalled(bool stalled)
{
    m_stalled = stalled;
    if (stalled)
        return;
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& [name, responder] : held)
        answer(name, *responder);
}

QByteArray TestImages::pictureFor(const QString& name, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // "solid-RRGGBB.png": one plain colour, for tests that look at pixels.
    static const QRegularExpression solid(QStringLiteral("^solid-([0-9a-fA-F]{6})\\.png$"));
    // "solid-ff8800.png" is filled with #ff8800. A name with any other number of digits does not
    // match and gets the noise below.
    if (const auto m = solid.match(name); m.hasMatch()) {
        image.fill(QColor(QLatin1Char('#') + m.captured(1)));
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return out;
    }
    // Colour and a little noise from the name, so each picture is distinct and not tiny.
    const uint seed = qHash(name);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The low three bytes become red, green and blue. At x=1, y=0 the seed is XORed with
            // 7919 (0x1EEF), which changes red by 0xEF and green by 0x1E.
            const uint v = seed ^ static_cast<uint>(x * 7919 + y * 104729);
            image.setPixel(x, y, qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)));
        }
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

void TestImages::answer(const QString& name, QHttpServerResponder& responder)
{
    using Status = QHttpServerResponder::StatusCode;
    // The special names also end in ".png", so they must be tested before the general case.
    if (name == QStringLiteral("missing.png")) {
        responder.write(Status::NotFound);
    } else if (name == QStringLiteral("empty.png")) {
        responder.write(QByteArray(), "image/png", Status::Ok);
    } else if (name == QStringLiteral("garbage.png")) {
        responder.write(QByteArrayLiteral("<html>not a picture</html>"), "image/png", Status::Ok);
    } else if (name == QStringLiteral("big.png")) {
        QByteArray body = pictureFor(name, 16);
        // The zeros follow the finished PNG data, so the picture itself stays 16 by 16 while the
        // body grows by 524288 bytes.
        body.append(QByteArray(512 * 1024, '\0'));
        responder.write(body, "image/png", Status::Ok);
    } else if (name.endsWith(QStringLiteral(".png"))) {
        responder.write(pictureFor(name), "image/png", Status::Ok);
    } else {
        responder.write(Status::NotFound);
    }
}

}  // namespace kv::standin
