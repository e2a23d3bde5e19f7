/*
 * Shows the room's song list and lets a manager start, stop, delete and upload songs. What is on
 * screen comes from two sources, m_state and the controller, and redraw() renders both. Start and
 * stop only send a request: the rows change when the controller signals changed. A successful
 * delete or upload is followed by reload(), which hands a new list to the controller. The requests
 * are coroutines that can outlive the sheet, so they take what they need into locals first and
 * reach the sheet through a QPointer afterwards.
 */
#include "music/MusicSheet.h"

#include "core/api/ApiClient.h"
#include "core/async/Spawn.h"
#include "core/ui/Spinner.h"
#include "music/AudioProbe.h"
#include "music/MusicApi.h"
#include "music/MusicController.h"
#include "music/SongFormat.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcMusic)

namespace kv::music {

namespace {

// The sheet's look, written down once.
struct Look {
    QColor primary{0x6A, 0x4C, 0xFF};
    QColor muted{0xE5, 0x39, 0x35};
    QColor grey{0x75, 0x75, 0x75};
    QColor okFill{0xE8, 0xF5, 0xE9}, okText{0x2E, 0x7D, 0x32};
    QColor errorFill{0xFF, 0xEB, 0xEE}, errorText{0xC6, 0x28, 0x28};
    int titleWidth = 260;
};
const Look kLook;

QLabel* plainLabel(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

QString colorCss(const QColor& c) { return c.name(QColor::HexRgb); }

}  // namespace

MusicSheet::MusicSheet(QString roomId, core::ApiClient& api, MusicController& controller, bool canManage, Deps deps,
                       QWidget* parent)
    : QWidget(parent), m_roomId(std::move(roomId)), m_api(api), m_controller(&controller), m_canManage(canManage),
      m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("musicSheet"));
    setMinimumWidth(360);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 16);
    col->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->addWidget(plainLabel(QStringLiteral("🎵"), this));
    auto* title = plainLabel(QStringLiteral("قائمة الأغاني"), this, "musicSheetTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title, 1);
    m_mute = new QPushButton(this);
    m_mute->setObjectName(QStringLiteral("musicMuteButton"));
    m_mute->setFlat(true);
    connect(m_mute, &QPushButton::clicked, this, [this] {
        if (m_controller)
            core::spawn(m_controller->toggleLocalMute());
    });
    header->addWidget(m_mute);
    col->addLayout(header);

    auto* spinner = new core::Spinner(28, this);
    spinner->setColor(kLook.primary);
    m_listSpinner = spinner;
    col->addWidget(m_listSpinner, 0, Qt::AlignHCenter);

    m_list = new QWidget(this);
    m_list->setObjectName(QStringLiteral("musicTrackList"));
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(2);
    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setWidget(m_list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(320);
    scroll->setObjectName(QStringLiteral("musicTrackScroll"));
    col->addWidget(scroll);

    m_empty = plainLabel(QStringLiteral("لا أغانٍ بعد."), this, "musicEmptyLabel");
    m_empty->setStyleSheet(QStringLiteral("color:%1;").arg(colorCss(kLook.grey)));
    col->addWidget(m_empty);

    m_statusBox = new QWidget(this);
    m_statusBox->setObjectName(QStringLiteral("musicStatusBox"));
    m_statusBox->setAttribute(Qt::WA_StyledBackground);
    auto* statusRow = new QHBoxLayout(m_statusBox);
    statusRow->setContentsMargins(10, 8, 10, 8);
    m_statusIcon = plainLabel(QString(), m_statusBox, "musicStatusIcon");
    m_statusText = plainLabel(QString(), m_statusBox, "musicStatusText");
    m_statusText->setWordWrap(true);
    statusRow->addWidget(m_statusIcon);
    statusRow->addWidget(m_statusText, 1);
    col->addWidget(m_statusBox);

    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("musicAddButton"));
    connect(m_add, &QPushButton::clicked, this, [this] { core::spawn(uploadTrack()); });
    col->addWidget(m_add);

    // Connected and drawn last, because redraw() uses widgets created throughout the constructor;
    // it also gives the buttons their first text.
    connect(&controller, &MusicController::changed, this, &MusicSheet::redraw);
    redraw();
}

MusicSheet::~MusicSheet() = default;

void MusicSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The list is fetched on the first show only; a sheet hidden and shown again keeps what it
    // has.
    if (!m_started) {
        m_started = true;
        core::spawn(reload());
    }
}

// True when the track is the room's current one, is playing and is not silenced here. A current
// track that is muted on this client counts as not audible, which togglePlay relies on.
bool MusicSheet::audible(const MusicTrack& t) const
{
    return m_controller && m_controller->trackId() == t.id && m_controller->soundsHere();
}

bool MusicSheet::loadingThis(const MusicTrack& t) const
{
    return m_controller && m_controller->trackId() == t.id && m_controller->loading();
}

// Reads the layout, not the children of m_list: rows waiting for deleteLater are still children
// but have left the layout.
QList<QWidget*> MusicSheet::rows() const
{
    QList<QWidget*> out;
    for (int i = 0; i < m_listLayout->count(); ++i)
        if (QWidget* w = m_listLayout->itemAt(i)->widget())
            out << w;
    return out;
}

void MusicSheet::redraw()
{
    const bool muted = m_controller && m_controller->localMute();
    m_mute->setText(muted ? QStringLiteral("🔇 تشغيل الصوت عندي") : QStringLiteral("🔊 كتم الصوت عندي"));
    m_mute->setStyleSheet(muted ? QStringLiteral("color:%1;").arg(colorCss(kLook.muted)) : QString());

    // Exactly one of spinner, list and empty label is made visible: loading wins, and otherwise
    // the playlist decides. A null controller counts as an empty playlist.
    const bool hasTracks = m_controller && !m_controller->playlist().isEmpty();
    m_listSpinner->setVisible(m_state.loading);
    m_scroll->setVisible(!m_state.loading && hasTracks);
    m_empty->setVisible(!m_state.loading && !hasTracks);
    rebuildRows();

    m_statusBox->setVisible(m_state.status.has_value());
    if (m_state.status) {
        const bool ok = m_state.statusOk;
        m_statusIcon->setText(ok ? QStringLiteral("✔") : QStringLiteral("⚠"));
        m_statusText->setText(*m_state.status);
        m_statusBox->setProperty("ok", ok);
        // The background rule is tied to the box's object name and the text colour to QLabel, so
        // renaming the box would lose its fill.
        m_statusBox->setStyleSheet(QStringLiteral("#musicStatusBox{background:%1;border-radius:10px;} QLabel{color:%2;}")
                                       .arg(colorCss(ok ? kLook.okFill : kLook.errorFill),
                                            colorCss(ok ? kLook.okText : kLook.errorText)));
    }

    m_add->setVisible(m_canManage);
    m_add->setEnabled(!m_state.uploading);
    m_add->setText(m_state.uploading ? QStringLiteral("⏳ جارٍ الرفع…") : QStringLiteral("➕ أضف أغنية (≤6 دقائق)"));
    // Sent last, so that listeners find the widgets already up to date.
    Q_EMIT stateChanged();
}

void MusicSheet::rebuildRows()
{
    // takeAt gives up ownership of the item, so it is deleted here. The row widget is only marked
    // for deletion, because the redraw may come from a click on a button inside that row.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (!m_controller || m_state.loading)
        return;
    for (const MusicTrack& track : m_controller->playlist()) {
        auto* row = new QWidget(m_list);
        row->setObjectName(QStringLiteral("musicTrackRow"));
        row->setProperty("trackId", track.id);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(4, 4, 4, 4);
        const bool spinning = loadingThis(track);
        const bool sounding = audible(track);
        if (spinning) {
            auto* s = new core::Spinner(18, row);
            s->setObjectName(QStringLiteral("trackSpinner"));
            s->setColor(kLook.primary);
            h->addWidget(s);
        } else {
            auto* icon = plainLabel(sounding ? QStringLiteral("🔊") : QStringLiteral("♪"), row, "trackIcon");
            icon->setProperty("sounding", sounding);
            if (sounding)
                icon->setStyleSheet(QStringLiteral("color:%1;").arg(colorCss(kLook.primary)));
            h->addWidget(icon);
        }
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        const QString name = track.name.value_or(QStringLiteral("أغنية"));
        auto* title = plainLabel(QString(), row, "trackTitle");
        // The label shows at most 260 pixels of the name; the whole name stays in the tooltip and
        // in the fullText property.
        title->setText(title->fontMetrics().elidedText(name, Qt::ElideRight, kLook.titleWidth));
        title->setToolTip(name);
        title->setProperty("fullText", name);
        texts->addWidget(title);
        QString subtitle;
        if (spinning)
            subtitle = QStringLiteral("جارٍ التحميل…");
        else if (track.durationSec)
            subtitle = formatMinSec(*track.durationSec);
        auto* sub = plainLabel(subtitle, row, "trackSubtitle");
        sub->setVisible(!subtitle.isEmpty());
        if (spinning)
            sub->setStyleSheet(QStringLiteral("color:%1;").arg(colorCss(kLook.primary)));
        texts->addWidget(sub);
        h->addLayout(texts, 1);
        if (m_canManage) {
            auto* play = new QToolButton(row);
            play->setObjectName(QStringLiteral("playButton"));
            play->setText(sounding ? QStringLiteral("■") : QStringLiteral("▶"));
            play->setProperty("stops", sounding);
            play->setEnabled(!spinning);
            // The track is captured by value, since the playlist it came from can be replaced
            // while the row still exists.
            connect(play, &QToolButton::clicked, this, [this, track] { core::spawn(togglePlay(track)); });
            h->addWidget(play);
            auto* del = new QToolButton(row);
            del->setObjectName(QStringLiteral("deleteButton"));
            del->setText(QStringLiteral("🗑"));
            connect(del, &QToolButton::clicked, this, [this, track] { core::spawn(deleteTrack(track)); });
            h->addWidget(del);
        }
        m_listLayout->addWidget(row);
    }
}

void MusicSheet::setStatus(const QString& text, bool ok)
{
    m_state.status = text;
    m_state.statusOk = ok;
    redraw();
}

// Fetches the playlist and hands it to the controller. The loading flag is only cleared here, not
// set, so a reload after a delete or an upload keeps the old rows visible until the answer
// arrives.
QCoro::Task<> MusicSheet::reload()
{
    // self turns null when the sheet is destroyed during an await; from then on neither this nor a
    // member may be touched.
    QPointer<MusicSheet> self(this);
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    try {
        QList<MusicTrack> list = co_await MusicApi(api).playlist(roomId);
        if (!self)
            co_return;
        if (self->m_controller)
            self->m_controller->setPlaylist(std::move(list));
        // On the first load a redraw set off by setPlaylist would still see loading as true and
        // add no rows, so they need the redraw below.
        self->m_state.loading = false;
        self->redraw();
    } catch (const std::exception& e) {
        qCInfo(lcMusic).noquote() << "[music] song list not loaded:" << e.what();
        if (self) {
            // Cleared on failure too, or the spinner would stay on screen.
            self->m_state.loading = false;
            self->setStatus(QStringLiteral("فشل التحميل"));
        }
    }
}

// Asks the server to start or stop the track. Nothing is redrawn here on success, and a failed
// request only sets a status. The track is taken by value so that it lives in the coroutine's
// frame after the click handler has returned.
QCoro::Task<> MusicSheet::togglePlay(MusicTrack track)
{
    QPointer<MusicSheet> self(this);
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    // Decided before the first await, because audible() needs the sheet.
    const bool stop = audible(track);
    try {
        // What sounds here decides: a track silent for a local reason is started for the room.
        if (stop)
            co_await MusicApi(api).setNowPlaying(roomId, false, std::nullopt);
        else
            co_await MusicApi(api).setNowPlaying(roomId, true, track.id);
    } catch (const std::exception& e) {
        qCInfo(lcMusic).noquote() << "[music] start or stop refused:" << e.what();
        if (self)
            self->setStatus(QStringLiteral("فشل التشغيل"));
    }
}

QCoro::Task<> MusicSheet::deleteTrack(MusicTrack track)
{
    QPointer<MusicSheet> self(this);
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    // The reload runs outside the try, so the delete message covers the delete request alone;
    // reload() reports its own failure.
    bool deleted = false;
    try {
        co_await MusicApi(api).deleteMusic(roomId, track.id);
        deleted = true;
    } catch (const std::exception& e) {
        qCInfo(lcMusic).noquote() << "[music] delete refused:" << e.what();
        if (self)
            self->setStatus(QStringLiteral("فشل الحذف"));
    }
    if (deleted && self)
        co_await self->reload();
}

// Turns an error text into a message for the user. Each code is searched for anywhere in the text
// and the first hit in table order wins: a text with too_long in it gives the six-minute message,
// and one with no known code gives the general message at the end.
QString MusicSheet::uploadErrorText(const QString& errorText)
{
    static const std::pair<const char*, const char*> codes[] = {
        {"quota_reached", "وصلت الحدّ (4 أغانٍ) — احذف أغنية أوّلًا"},
        {"too_long", "المدّة تتجاوز 6 دقائق"},
        {"too_large", "الحجم يتجاوز 15 ميغابايت"},
        {"unsupported_type", "صيغة غير مدعومة (mp3/m4a/aac/ogg)"},
        {"music_not_allowed_here", "الموسيقى غير مسموحة في هذا النوع من الغرف"},
        {"forbidden", "لا تملك صلاحيّة الموسيقى"},
    };
    for (const auto& [code, text] : codes)
        if (errorText.contains(QLatin1String(code)))
            return QString::fromUtf8(text);
    return QStringLiteral("فشل الرفع");
}

// Asks for a file and reads it whole into memory. A cancelled dialog and a file that cannot be
// opened both give nullopt, which uploadTrack takes as nothing chosen.
std::optional<MusicSheet::PickedSong> MusicSheet::pickSongFile(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("أضف أغنية"), QString(),
                                                      QStringLiteral("Audio (*.mp3 *.m4a *.mp4 *.aac *.ogg)"));
    if (path.isEmpty())
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PickedSong{QFileInfo(path).fileName(), f.readAll()};
}

// Runs the checks from cheap to costly: chosen and not empty, size, duration, and only then the
// upload. The uploading flag turns a second call away while one is under way.
QCoro::Task<> MusicSheet::uploadTrack()
{
    if (m_state.uploading)
        co_return;
    const std::optional<PickedSong> picked = m_deps.picker ? m_deps.picker(this) : pickSongFile(this);
    if (!picked || picked->bytes.isEmpty())
        co_return;
    if (picked->bytes.size() > kMaxSongBytes) {
        // Shown in units of 1024 x 1024 bytes: 16,252,928 bytes reads as 15.5.
        const double mib = double(picked->bytes.size()) / (1024.0 * 1024.0);
        setStatus(QStringLiteral("الحجم ") + QString::number(mib, 'f', 1) +
                  QStringLiteral(" ميغابايت — الحدّ الأقصى 15 ميغابايت"));
        co_return;
    }
    // From here on each way out must go through finish(), or the add button stays disabled.
    m_state.uploading = true;
    m_state.status.reset();
    redraw();
    QPointer<MusicSheet> self(this);
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    // The probe is copied because m_deps goes with the sheet, while the coroutine may still be
    // waiting on it.
    const DurationProbe probe = m_deps.probe;
    const QString extension = songExtension(picked->fileName);
    // Does nothing once the sheet is gone. Holding self by reference works because both live in
    // the same coroutine frame.
    auto finish = [&self](const QString& text, bool ok) {
        if (!self)
            return;
        self->m_state.uploading = false;
        self->setStatus(text, ok);
    };
    try {
        std::optional<int> seconds;
        if (probe)
            seconds = co_await probe(picked->bytes, extension);
        else
            seconds = co_await probeAudioDuration(picked->bytes, extension);
        // Without a duration the length limit cannot be checked, so the file is refused.
        if (!seconds) {
            finish(QStringLiteral("تعذّر قراءة مدّة الملفّ"), false);
            co_return;
        }
        // A song of exactly kMaxSongSeconds passes.
        if (*seconds > kMaxSongSeconds) {
            finish(QStringLiteral("المدّة ") + formatMinSec(*seconds) + QStringLiteral(" — الحدّ الأقصى 6 دقائق"), false);
            co_return;
        }
        const QString dataUrl = songDataUrl(picked->bytes, audioMimeForExtension(extension));
        (void)co_await MusicApi(api).uploadMusic(roomId, dataUrl, *seconds, songName(picked->fileName));
        // Reload first, finish last: the success text then replaces any status the reload set, and
        // the button stays disabled until the reload is over.
        if (self)
            co_await self->reload();
        finish(QStringLiteral("أُضيفت الأغنية"), true);
    } catch (const std::exception& e) {
        qCInfo(lcMusic).noquote() << "[music] upload failed:" << e.what();
        finish(uploadErrorText(QString::fromUtf8(e.what())), false);
    }
}

}  // namespace kv::music
