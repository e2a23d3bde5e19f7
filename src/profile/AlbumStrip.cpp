/*
 * Shows a row of fixed-size album tiles that is rebuilt from scratch on each state change. It
 * starts in the loading state; setLoading and setPictures both empty the row first, so either can
 * be called again at any time. A click on a tile emits openAlbum without saying which tile it was.
 */
#include "profile/AlbumStrip.h"

#include "core/pictures/PictureView.h"
#include "core/ui/Spinner.h"
#include "profile/ProfileLook.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace kv::profile {

using L = ProfileLook;

AlbumStrip::AlbumStrip(core::DiskImageCache* pictures, QWidget* parent) : QWidget(parent), m_pictures(pictures)
{
    setObjectName(QStringLiteral("albumStrip"));
    setFixedHeight(L::kAlbumStripHeight);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 4, 0, 4);
    m_row->setSpacing(L::kAlbumSpacing);
    setLoading();
}

void AlbumStrip::clear()
{
    // takeAt hands over only the layout item; the widget stays a child of the strip, so both are
    // deleted here. The stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void AlbumStrip::setLoading()
{
    clear();
    m_row->addWidget(new core::Spinner(core::Spinner::kDefaultSize, this), 0, Qt::AlignCenter);
}

void AlbumStrip::setPictures(const QList<AlbumPicture>& pictures)
{
    clear();
    auto tile = [this](const QString& name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setFixedSize(L::kAlbumTile, L::kAlbumTile);
        connect(b, &QToolButton::clicked, this, &AlbumStrip::openAlbum);
        m_row->addWidget(b);
        return b;
    };
    if (pictures.isEmpty()) {
        tile(QStringLiteral("albumEmptyTile"))->setText(QStringLiteral("+"));
    } else {
        for (const AlbumPicture& p : pictures.mid(0, L::kAlbumStripCount)) {
            QToolButton* b = tile(QStringLiteral("albumTile"));
            if (m_pictures) {
                auto* view = new core::PictureView(*m_pictures, b);
                // Lets clicks pass through the picture to the button under it.
                view->setAttribute(Qt::WA_TransparentForMouseEvents);
                view->setGeometry(b->rect());
                view->setUrl(p.url);
            }
        }
    }
    m_row->addStretch(1);
}

// Counts children by object name, so the spinner and the "+" tile give 0.
int AlbumStrip::tileCount() const
{
    return int(findChildren<QToolButton*>(QStringLiteral("albumTile")).size());
}

}  // namespace kv::profile
