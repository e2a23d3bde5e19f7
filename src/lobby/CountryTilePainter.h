#pragma once

#include "lobby/CountryRecord.h"
#include "lobby/PictureSource.h"

#include <QFont>
#include <QImage>
#include <QRectF>

class QPainter;

namespace kv::lobby {

// Draws one country tile into a list row: accent surface, ribbon, gem, flag, name, figures.
class CountryTilePainter final {
public:
    struct Flag {
        PictureSource::State state = PictureSource::State::loading;
        QImage picture;
    };

    static void paint(QPainter& p, const QRectF& row, const CountryRecord& country, int index,
                      Qt::LayoutDirection dir, const Flag& flag, const QFont& base);
    // The round flag of diameter D: a picture (cover, enlarged 1.18), or text at size 40.
    static void paintFlag(QPainter& p, const QRectF& circle, const QString& flagText, const Flag& flag,
                          const QFont& base);
    // What the figures read, for tests: "👥 12", "🚪 3" (only those present).
    [[nodiscard]] static QStringList chipTexts(const CountryRecord& country);
};

}  // namespace kv::lobby
