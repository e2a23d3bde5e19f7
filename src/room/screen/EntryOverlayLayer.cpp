/*
 * Hosts an entry video, and for some entries a name card, on a click-through child of the window.
 * royal and orange only build the layer hidden; start() shows it and sets both running. The end is
 * reported through the onDone handed to the video, and the layer does not remove itself, though
 * the window owns it as its parent.
 */
#include "room/screen/EntryOverlayLayer.h"

#include "cosmetics/RoyalEntryNameCard.h"

#include <QEvent>

namespace kv::room {

EntryOverlayLayer::EntryOverlayLayer(QWidget& window, const Sources& sources,
                                     cosmetics::EntryEffectOverlay::Params params)
    : QWidget(&window)
{
    setObjectName(QStringLiteral("EntryOverlayLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    setGeometry(window.rect());
    // The filter uses m_video unchecked, so the video has to be created in this constructor.
    window.installEventFilter(this);
    m_video = new cosmetics::EntryEffectOverlay(sources.scheduler, sources.files, sources.players, std::move(params),
                                                this);
    m_video->setGeometry(rect());
}

EntryOverlayLayer* EntryOverlayLayer::royal(QWidget& window, const Sources& sources, const RoyalEntryItem& item,
                                            bool muted, std::function<void()> onDone)
{
    auto* layer = new EntryOverlayLayer(window, sources,
                                        {item.entryVideo.value_or(QString()), item.entryMs, muted, std::move(onDone)});
    // A name made only of spaces gets no card, and m_card stays null. The card is created after
    // the video, which places it above the video among the layer's children.
    if (!item.name.trimmed().isEmpty()) {
        layer->m_card = new cosmetics::RoyalEntryNameCard({item.name, item.entryMs, item.cardDesign}, layer);
        layer->m_card->setGeometry(layer->rect());
    }
    return layer;
}

EntryOverlayLayer* EntryOverlayLayer::orange(QWidget& window, const Sources& sources, const QUrl& backendUrl,
                                             std::function<void()> onDone)
{
    auto* layer = new EntryOverlayLayer(window, sources, {orangeUrl(backendUrl), std::nullopt, true, std::move(onDone)});
    return layer;
}

QString EntryOverlayLayer::orangeUrl(const QUrl& backendUrl)
{
    // The empty result is passed on as an entry without a video.
    if (!backendUrl.isValid() || backendUrl.host().isEmpty())
        return {};
    // Scheme, host and port are kept. A backend address with a path or a query gives the same
    // result as one without.
    QUrl u = backendUrl.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    u.setPath(QStringLiteral("/storage/v1/object/public/royal-entries/orange/entry.mp4"));
    return u.toString();
}

void EntryOverlayLayer::start()
{
    // The layer was built hidden, and raise() puts it over siblings added to the window since
    // then.
    show();
    raise();
    if (m_card)
        m_card->start();
    // Last: an overlay without a video ends at once, and its onDone may remove this layer.
    m_video->start();
}

bool EntryOverlayLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The layer is resized first because rect() below must already be the new size. No layout
        // manages the children, so they are set by hand.
        setGeometry(parentWidget()->rect());
        m_video->setGeometry(rect());
        if (m_card)
            m_card->setGeometry(rect());
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kv::room
