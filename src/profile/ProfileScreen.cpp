/*
 * Shows one member's profile as one of three stacked faces: spinner, error or content. load()
 * fetches the record and the story flag, showProfile() draws from them, and the album strip and
 * posts then load on their own. The owner's edits go to the server first and change m_record, or
 * reload it, only after success. The requests are coroutines that can outlast the screen, so they
 * hold a copy of m_alive and check it after waiting, before touching any member. The constructor
 * only builds the widgets; load() must be called to fill them.
 */
#include "profile/ProfileScreen.h"

#include "core/api/ApiClient.h"
#include "core/async/Spawn.h"
#include "core/nav/Router.h"
#include "core/ui/Snackbar.h"
#include "core/ui/Spinner.h"
#include "cosmetics/CosmeticsApi.h"
#include "cosmetics/effects/EffectVideoPlayer.h"
#include "cosmetics/effects/EntryVideoFiles.h"
#include "cosmetics/pickers/CardDesignPicker.h"
#include "cosmetics/pickers/EntryEffectPicker.h"
#include "cosmetics/pickers/FramePicker.h"
#include "profile/AlbumPicture.h"
#include "profile/AlbumScreen.h"
#include "profile/AlbumStrip.h"
#include "profile/BioEditor.h"
#include "profile/DataUrlImage.h"
#include "profile/GoldNameLabel.h"
#include "profile/PictureViewer.h"
#include "profile/PostComposer.h"
#include "profile/PostsFeed.h"
#include "profile/ProfileApi.h"
#include "profile/ProfileHeader.h"
#include "profile/ProfileLook.h"
#include "profile/ProfilePageBar.h"
#include "profile/VisitorsScreen.h"
#include "profile/stories/AddStoryDialog.h"
#include "profile/stories/StoryViewer.h"
#include "room/RoomSessionController.h"

#include <QAction>
#include <qcoro/qcorosignal.h>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::profile {

using cosmetics::CosmeticsApi;

namespace {
// The pickers' answer for "take it off". It differs from an empty optional, which means that
// nothing was chosen and nothing should change.
const QString kNone = QStringLiteral("__none__");

// Unlike textIn, this keeps a missing value apart from an empty text, so a picker can be told that
// nothing is set.
std::optional<QString> textOf(const QVariantMap& m, const QString& key)
{
    const QVariant v = m.value(key);
    return v.typeId() == QMetaType::QString ? std::optional<QString>(v.toString()) : std::nullopt;
}

QLabel* plain(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Names, bios and translated texts are shown literally, so a bio with "<b>" in it displays
    // those characters.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}
}  // namespace

ProfileScreen::ProfileScreen(Services services, Params params, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_params(std::move(params)),
      m_pages(m_services.router, *this)
{
    setObjectName(QStringLiteral("ProfileScreen"));
    // On one's own profile both ids are the same person, so a caller may leave myUserId empty.
    if (m_params.myUserId.isEmpty() && m_params.isOwnProfile)
        m_params.myUserId = m_params.userId;
    if (!m_services.chooseImage)
        m_services.chooseImage = systemImageChooser();
    const core::Translator& t = m_services.translator;
    // Has to come before the bar is built, because ProfilePageBar picks its arrow from the
    // direction in force while it is constructed.
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new ProfilePageBar(t.tr("profile_title"), [this] { close(); }, this);
    // m_menu stays null on someone else's profile; menuAction() and setBusy() rely on that check.
    if (m_params.isOwnProfile) {
        m_menu = new QToolButton(bar);
        m_menu->setObjectName(QStringLiteral("profileMenu"));
        m_menu->setText(QStringLiteral("⋮"));
        m_menu->setPopupMode(QToolButton::InstantPopup);
        bar->addAction(m_menu);
        buildMenu();
    }
    column->addWidget(bar);
    m_faces = new QStackedWidget(this);
    column->addWidget(m_faces, 1);
    m_loadingFace = new QWidget(m_faces);
    m_loadingFace->setObjectName(QStringLiteral("loadingFace"));
    auto* spin = new QVBoxLayout(m_loadingFace);
    spin->addWidget(new core::Spinner(core::Spinner::kDefaultSize, m_loadingFace), 0, Qt::AlignCenter);
    m_faces->addWidget(m_loadingFace);
    m_errorFace = new QWidget(m_faces);
    m_errorFace->setObjectName(QStringLiteral("errorFace"));
    auto* err = new QVBoxLayout(m_errorFace);
    m_error = plain(QStringLiteral("errorText"), QString(), m_errorFace);
    m_error->setAlignment(Qt::AlignCenter);
    err->addWidget(m_error);
    m_faces->addWidget(m_errorFace);
    // Needs m_faces to exist, since the content face is created as its child and added to it.
    buildContent();
    m_faces->setCurrentWidget(m_loadingFace);
}

ProfileScreen::~ProfileScreen()
{
    *m_alive = false;
}

// Each action's object name is its key, which menuAction() uses to find it again. The labels are
// set once here, except that of entry_toggle, which showProfile() rewrites with the current state.
void ProfileScreen::buildMenu()
{
    const core::Translator& t = m_services.translator;
    auto* menu = new QMenu(m_menu);
    auto add = [menu](const QString& value, const QString& label) {
        QAction* a = menu->addAction(label);
        a->setObjectName(value);
        return a;
    };
    connect(add(QStringLiteral("photo"), t.tr("change_photo")), &QAction::triggered, this,
            [this] { core::spawn(changePicture(false)); });
    connect(add(QStringLiteral("cover"), t.tr("change_cover")), &QAction::triggered, this,
            [this] { core::spawn(changePicture(true)); });
    connect(add(QStringLiteral("card"), t.tr("choose_card_design")), &QAction::triggered, this,
            [this] { core::spawn(chooseCardDesign()); });
    connect(add(QStringLiteral("story"), t.tr("add_story")), &QAction::triggered, this,
            [this] { core::spawn(addStory()); });
    connect(add(QStringLiteral("visitors"), t.tr("visitors")), &QAction::triggered, this, [this] { openVisitors(); });
    // The record is read at the moment of the click, so the request always asks for the opposite
    // of the latest known state.
    connect(add(QStringLiteral("entry_toggle"), t.tr("royal_entry_effect")), &QAction::triggered, this,
            [this] { core::spawn(toggleEntryEffect(!m_record.entryEffect())); });
    m_menu->setMenu(menu);
}

QAction* ProfileScreen::menuAction(const QString& value) const
{
    return m_menu ? m_menu->menu()->findChild<QAction*>(value) : nullptr;
}

// Builds the content face once, with empty texts that showProfile() fills in later. The frame,
// entry, bio and post buttons exist only on one's own profile; elsewhere their pointers stay null.
void ProfileScreen::buildContent()
{
    const core::Translator& t = m_services.translator;
    const bool own = m_params.isOwnProfile;
    auto* scroll = new QScrollArea(m_faces);
    scroll->setObjectName(QStringLiteral("contentFace"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_contentFace = scroll;
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);

    m_header = new ProfileHeader(m_services.pictures, m_services.frames, t, own, content);
    connect(m_header, &ProfileHeader::coverTapped, this, [this] { openPicture(m_record.coverUrl()); });
    connect(m_header, &ProfileHeader::avatarTapped, this, [this] {
        if (!m_record.avatarUrl().isEmpty())
            openPicture(m_record.avatarUrl());
    });
    connect(m_header, &ProfileHeader::storyTapped, this, [this] { openStories(); });
    connect(m_header, &ProfileHeader::changeCoverClicked, this, [this] { core::spawn(changePicture(true)); });
    column->addWidget(m_header);

    // The side margins belong to this inner layout, so the header above still spans the full
    // width.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 0, 16, 0);
    column->addLayout(body);
    m_name = new GoldNameLabel(content);
    m_name->setObjectName(QStringLiteral("profileName"));
    QFont nf = m_name->font();
    nf.setPixelSize(20);
    nf.setBold(true);
    m_name->setFont(nf);
    body->addWidget(m_name);
    m_badge = plain(QStringLiteral("royal_member"), t.tr("royal_member"), content);
    m_badge->setAlignment(Qt::AlignCenter);
    body->addWidget(m_badge);
    m_membership = plain(QStringLiteral("membership"), QString(), content);
    m_membership->setAlignment(Qt::AlignCenter);
    // On another member's profile this hides the line for good, as showProfile() touches it only
    // for the owner.
    m_membership->setVisible(own);
    body->addWidget(m_membership);

    auto* stats = new QHBoxLayout;
    m_statPosts = plain(QStringLiteral("stat_posts"), QString(), content);
    m_statLikes = plain(QStringLiteral("stat_likes"), QString(), content);
    m_statVisitors = plain(QStringLiteral("stat_visitors"), QString(), content);
    for (QLabel* l : {m_statPosts, m_statLikes, m_statVisitors}) {
        l->setAlignment(Qt::AlignCenter);
        stats->addWidget(l, 1);
    }
    body->addLayout(stats);

    if (own) {
        m_frameCard = new QPushButton(t.tr("choose_frame") + QLatin1Char('\n') + t.tr("view_frames_hint"), content);
        m_frameCard->setObjectName(QStringLiteral("choose_frame"));
        m_entryCard =
            new QPushButton(t.tr("royal_entry_effect") + QLatin1Char('\n') + t.tr("entry_effect_hint2"), content);
        m_entryCard->setObjectName(QStringLiteral("royal_entry_effect"));
        auto* cards = new QHBoxLayout;
        cards->addWidget(m_frameCard);
        cards->addWidget(m_entryCard);
        body->addLayout(cards);
        connect(m_frameCard, &QPushButton::clicked, this, [this] { core::spawn(chooseFrame()); });
        connect(m_entryCard, &QPushButton::clicked, this, [this] { core::spawn(chooseRoyalEntry()); });
    }

    auto* albumRow = new QHBoxLayout;
    albumRow->addWidget(plain(QStringLiteral("photos_albums"), t.tr("photos_albums"), content), 1);
    auto* viewAll = new QPushButton(t.tr("view_all"), content);
    viewAll->setObjectName(QStringLiteral("view_all"));
    viewAll->setFlat(true);
    connect(viewAll, &QPushButton::clicked, this, [this] { openAlbum(); });
    albumRow->addWidget(viewAll);
    body->addLayout(albumRow);
    m_albumStrip = new AlbumStrip(m_services.pictures, content);
    connect(m_albumStrip, &AlbumStrip::openAlbum, this, [this] { openAlbum(); });
    body->addWidget(m_albumStrip);

    m_bio = plain(QStringLiteral("bio"), QString(), content);
    body->addWidget(m_bio);
    if (own) {
        m_editBio = new QPushButton(t.tr("edit_bio"), content);
        m_editBio->setObjectName(QStringLiteral("edit_bio"));
        connect(m_editBio, &QPushButton::clicked, this, [this] { core::spawn(editBio()); });
        body->addWidget(m_editBio, 0, Qt::AlignLeading);
    }

    QLabel* heading = plain(QStringLiteral("postsHeading"), t.tr("posts"), content);
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    body->addWidget(heading);
    // The record is still empty here, so this context says that the viewer cannot comment; load()
    // hands over a fresh one once the record is there.
    m_posts = new PostsFeed(context(), content);
    body->addWidget(m_posts);
    if (own) {
        m_addPost = new QPushButton(t.tr("add_post"), content);
        m_addPost->setObjectName(QStringLiteral("add_post"));
        connect(m_addPost, &QPushButton::clicked, this, [this] { core::spawn(addPost()); });
        body->addWidget(m_addPost);
    }
    // Takes up the spare height, so a short profile stays at the top instead of spreading out.
    column->addStretch(1);
    // QScrollArea wants the widget's layout in place before it takes the widget, so this comes
    // last.
    scroll->setWidget(content);
    m_faces->addWidget(scroll);
}

// Bundles what the sub-pages and the feed need. viewerCanComment is a snapshot of the present
// record, so a context made before a load does not follow it.
ProfileContext ProfileScreen::context() const
{
    ProfileContext c{m_services.api, m_services.translator, m_services.pictures, m_params.userId, m_params.myUserId,
                     m_params.isOwnProfile, m_record.viewerCanComment()};
    // The callbacks may be kept longer than the screen lives; through the QPointer they then do
    // nothing. The const_cast is there because they call non-const methods.
    QPointer<ProfileScreen> self(const_cast<ProfileScreen*>(this));
    c.snack = [self](const QString& text) {
        if (self)
            self->snack(text);
    };
    c.openPicture = [self](const QString& url) {
        if (self)
            self->openPicture(url);
    };
    return c;
}

QWidget* ProfileScreen::shownFace() const
{
    return m_faces->currentWidget();
}

// Turning loading on also brings up the spinner, but turning it off leaves the face alone: the
// caller must pick the face to show next.
void ProfileScreen::setLoading(bool loading)
{
    m_loading = loading;
    if (loading)
        m_faces->setCurrentWidget(m_loadingFace);
    // Applies the unchanged busy flag again, because the buttons' enabled state depends on
    // m_loading as well.
    setBusy(m_busy);
}

// Fetches the profile, then its story flag, and shows the content or the error face. The album
// strip and the feed start only after the content is up, so neither holds it back.
QCoro::Task<> ProfileScreen::load()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    setLoading(true);
    // Copies for the coroutine's own frame, so that the calls below do not read m_params after a
    // wait.
    std::optional<QString> visitor = m_params.viewerName;
    QString uid = m_params.userId;
    std::optional<QVariantMap> record;
    bool failedCall = false;
    try {
        record = co_await ProfileApi(api).getProfile(uid, std::move(visitor));
    } catch (...) {
        failedCall = true;
    }
    if (!*alive)
        co_return;
    bool story = false;
    if (record) {
        try {
            // Asked only once there is a record. A failure here counts as no story and does not
            // spoil the profile.
            story = co_await ProfileApi(api).getActiveStories(uid);
        } catch (...) {
        }
        if (!*alive)
            co_return;
    }
    // Without a record the map is emptied, so nothing from an earlier load lingers, and m_loaded
    // tells the other methods that there is nothing to draw.
    m_record = ProfileRecord{record.value_or(QVariantMap())};
    m_loaded = record.has_value();
    m_hasStory = story;
    m_loading = false;
    if (!record) {
        // No answer at all ends the spinner too.
        m_error->setText(failedCall ? m_services.translator.tr("action_failed")
                                    : m_services.translator.serverError(QStringLiteral("not_found")));
        m_faces->setCurrentWidget(m_errorFace);
        setBusy(m_busy);
        co_return;
    }
    showProfile();
    m_faces->setCurrentWidget(m_contentFace);
    setBusy(m_busy);
    // Goes before the feed's load() so that the feed works with this record's comment permission.
    m_posts->setContext(context());
    core::spawn(loadAlbumStrip());
    core::spawn(m_posts->load());
}

// Also run after the album page reports a change. A failed call leaves the list empty, so the
// strip leaves its loading state either way.
QCoro::Task<> ProfileScreen::loadAlbumStrip()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    m_albumStrip->setLoading();
    QList<QVariantMap> maps;
    try {
        maps = co_await ProfileApi(api).getAlbum(m_params.userId);
    } catch (...) {
    }
    if (!*alive)
        co_return;
    m_albumStrip->setPictures(AlbumPicture::listOf(maps));
}

// Asks only for the story flag, without the spinner or a new record. A failed call turns the badge
// off.
QCoro::Task<> ProfileScreen::refreshStoryBadge()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    bool story = false;
    try {
        story = co_await ProfileApi(api).getActiveStories(m_params.userId);
    } catch (...) {
    }
    // With no record loaded, showProfile() would draw an empty profile.
    if (!*alive || !m_loaded)
        co_return;
    m_hasStory = story;
    showProfile();
}

// Draws everything from m_record and m_hasStory and asks the server nothing, so it can be called
// after any local change to them. It does not switch faces.
void ProfileScreen::showProfile()
{
    const core::Translator& t = m_services.translator;
    m_name->setText(m_record.name());
    m_header->show(m_record.coverUrl(), m_record.avatarUrl(), m_record.activeFrame(), m_hasStory);
    if (m_params.isOwnProfile) {
        // Takes the raw value from the map, since membershipLine does its own type check and
        // parsing; no date gives "" and hides the line.
        const QString line = ProfileRecord::membershipLine(m_record.map.value(QStringLiteral("expiresAt")),
                                                           QDateTime::currentDateTimeUtc(), t);
        m_membership->setText(line);
        m_membership->setVisible(!line.isEmpty());
    }
    m_statPosts->setText(QString::number(m_record.posts()) + QLatin1Char('\n') + t.tr("posts"));
    m_statLikes->setText(QString::number(m_record.likes()) + QLatin1Char('\n') + t.tr("likes"));
    m_statVisitors->setText(QString::number(m_record.visitors()) + QLatin1Char('\n') + t.tr("visitors"));
    // Trimmed for display only; the editor still gets the bio as stored. A bio of blanks counts as
    // none.
    const QString bio = m_record.bio().trimmed();
    QFont bf = m_bio->font();
    bf.setItalic(bio.isEmpty());
    m_bio->setFont(bf);
    // With no bio the owner sees the "no_bio" text in italics, and other viewers see no line at
    // all.
    m_bio->setText(bio.isEmpty() && m_params.isOwnProfile ? t.tr("no_bio") : bio);
    m_bio->setVisible(!bio.isEmpty() || m_params.isOwnProfile);
    if (QAction* toggle = menuAction(QStringLiteral("entry_toggle")))
        toggle->setText(t.tr("royal_entry_effect") + QStringLiteral(" (") + t.tr(m_record.entryEffect() ? "on" : "off") +
                        QStringLiteral(")"));
}

// Opens a picker and waits for its answer; an empty result means that it was dismissed or could
// not open. The screen may be gone by the time this returns, so callers check their copy of
// m_alive first.
QCoro::Task<std::optional<QString>> ProfileScreen::ask(cosmetics::PickerSheet* picker)
{
    // Two levels: the outer optional is empty until the picker has finished, the inner one is
    // empty when it finished without a choice.
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    // Connected before open(), because a picker that finishes inside open() would otherwise go
    // unheard.
    connect(picker, &cosmetics::PickerSheet::finished, this,
            [answer](std::optional<QString> value) { *answer = std::move(value); });
    QPointer<cosmetics::PickerSheet> guard(picker);
    m_picker = picker;
    // The picker can be destroyed during open(), so the guard is checked before it is used again.
    if (!picker->open(this) || !guard)
        co_return std::nullopt;
    // If the answer already came during open(), waiting for another signal would never end.
    if (!answer->has_value())
        co_await qCoro(picker, &cosmetics::PickerSheet::finished);
    co_return answer->value_or(std::nullopt);
}

// Lets the user pick a frame, saves it, and only then updates the record, the header and the room.
// A refusal or a thrown call leaves the record as it was.
QCoro::Task<> ProfileScreen::chooseFrame()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    const core::RoyalFrameMap frames = m_services.frames ? m_services.frames->value() : core::RoyalFrameMap();
    auto* picker = new cosmetics::FramePicker(frames, textOf(m_record.map, QStringLiteral("activeFrame")),
                                              m_services.translator, m_services.pictures, m_record.avatarUrl());
    std::optional<QString> chosen = co_await ask(picker);
    if (!*alive || !chosen)
        co_return;
    // The server call takes an empty slug for no frame, and the record then holds null in its
    // place.
    const QString slug = *chosen == kNone ? QString() : *chosen;
    // Set only now, after the picker has closed, so the buttons are blocked just while the choice
    // is being saved.
    setBusy(true);
    try {
        const QJsonObject answer = co_await CosmeticsApi(api).setFrame(slug);
        if (!*alive)
            co_return;
        if (CosmeticsApi::succeeded(answer)) {
            m_record.map.insert(QStringLiteral("activeFrame"), slug.isEmpty() ? QVariant() : QVariant(slug));
            showProfile();
            // Others in a room hear of the new frame only when this is one's own profile and a
            // room session was supplied.
            if (m_params.isOwnProfile && m_params.roomSession)
                core::spawn(m_params.roomSession->broadcastRoyalUpdate(slug, std::nullopt));
        } else {
            failed(answer.value(QLatin1String("reason")).toString());
        }
    } catch (...) {
        if (!*alive)
            co_return;
        failed();
    }
    setBusy(false);
}

// Same course as chooseFrame(), with the card design sent as the second argument of the broadcast.
// showProfile() is not called, since it draws nothing from this key.
QCoro::Task<> ProfileScreen::chooseCardDesign()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    auto* picker = new cosmetics::CardDesignPicker(textOf(m_record.map, QStringLiteral("cardDesign")),
                                                   m_services.translator);
    std::optional<QString> chosen = co_await ask(picker);
    if (!*alive || !chosen)
        co_return;
    // An empty choice stands for the default design, so its key is what gets saved, stored and
    // broadcast.
    const QString key = chosen->isEmpty() ? QStringLiteral("royal-noir") : *chosen;
    setBusy(true);
    try {
        const QJsonObject answer = co_await CosmeticsApi(api).setCardDesign(key);
        if (!*alive)
            co_return;
        if (CosmeticsApi::succeeded(answer)) {
            m_record.map.insert(QStringLiteral("cardDesign"), key);
            if (m_params.isOwnProfile && m_params.roomSession)
                core::spawn(m_params.roomSession->broadcastRoyalUpdate(std::nullopt, key));
        } else {
            failed(answer.value(QLatin1String("reason")).toString());
        }
    } catch (...) {
        if (!*alive)
            co_return;
        failed();
    }
    setBusy(false);
}

// Works in two busy stretches, one to fetch the entries and one to save the choice. In between,
// the buttons are free while the picker is open.
QCoro::Task<> ProfileScreen::chooseRoyalEntry()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    setBusy(true);
    QList<QVariantMap> entries;
    try {
        entries = co_await CosmeticsApi(api).getRoyalEntries();
    } catch (...) {
        if (!*alive)
            co_return;
        setBusy(false);
        failed();
        co_return;
    }
    if (!*alive)
        co_return;
    setBusy(false);
    // An empty list ends here with a message instead of opening a picker with nothing to choose.
    if (entries.isEmpty()) {
        snack(m_services.translator.tr("entry_preview_failed"));
        co_return;
    }
    auto* picker = new cosmetics::EntryEffectPicker(entries, textOf(m_record.map, QStringLiteral("entryId")),
                                                    m_services.translator, m_services.entryFiles,
                                                    m_services.entryPlayers);
    std::optional<QString> chosen = co_await ask(picker);
    if (!*alive || !chosen)
        co_return;
    // Here "none" is sent as an empty optional, where chooseFrame() sends an empty text.
    const std::optional<QString> id = *chosen == kNone ? std::nullopt : chosen;
    setBusy(true);
    try {
        const QJsonObject answer = co_await CosmeticsApi(api).setRoyalEntry(id);
        if (!*alive)
            co_return;
        if (CosmeticsApi::succeeded(answer)) {
            m_record.map.insert(QStringLiteral("entryId"), id ? QVariant(*id) : QVariant());
            snack(m_services.translator.tr("entry_saved"));
        } else {
            failed(answer.value(QLatin1String("reason")).toString());
        }
    } catch (...) {
        if (!*alive)
            co_return;
        failed();
    }
    setBusy(false);
}

QCoro::Task<> ProfileScreen::toggleEntryEffect(bool enabled)
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    setBusy(true);
    try {
        const QJsonObject answer = co_await CosmeticsApi(api).setEntryEffect(enabled);
        if (!*alive)
            co_return;
        if (CosmeticsApi::succeeded(answer))
            m_record.map.insert(QStringLiteral("entryEffect"), enabled);
        else
            failed(answer.value(QLatin1String("reason")).toString());
        // Runs after a refusal too, where the record is unchanged and the menu label keeps its old
        // state.
        showProfile();
    } catch (...) {
        if (!*alive)
            co_return;
        failed();
    }
    setBusy(false);
}

// Sends a new avatar or cover, then reloads the whole profile so that the pictures shown are the
// ones the server now has.
QCoro::Task<> ProfileScreen::changePicture(bool cover)
{
    // setBusy() does not disable the header's change-cover button, so a second start has to be
    // turned away here.
    if (!m_params.isOwnProfile || m_busy || m_loading)
        co_return;
    std::optional<QString> image = pickImageAsDataUrl(this, m_services.chooseImage, m_services.translator,
                                                      DataUrlImage::kProfileWidth, DataUrlImage::kProfileQuality);
    if (!image)
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    setLoading(true);
    // Exactly one of the two is set; the other stays empty, and so does the bio.
    std::optional<QString> avatar = cover ? std::nullopt : image;
    std::optional<QString> coverImage = cover ? image : std::nullopt;
    QJsonObject answer;
    bool failedCall = false;
    try {
        answer = co_await ProfileApi(api).updateProfile(std::move(avatar), std::move(coverImage), std::nullopt);
    } catch (...) {
        failedCall = true;
    }
    if (!*alive)
        co_return;
    if (failedCall || !ProfileApi::succeeded(answer)) {
        setLoading(false);
        // setLoading(false) does not leave the spinner, so the earlier face is brought back by
        // hand: the content if a record was loaded, else the error.
        m_faces->setCurrentWidget(m_loaded ? m_contentFace : m_errorFace);
        failed(failedCall ? QString() : ProfileApi::reasonOf(answer));
        co_return;
    }
    const QJsonValue url = answer.value(QLatin1String("avatarUrl"));
    // Only a new avatar is announced in the room, and only when the answer carries its address as
    // text; a new cover is not.
    if (!cover && url.isString() && m_params.roomSession)
        core::spawn(m_params.roomSession->broadcastRoyalUpdate(std::nullopt, std::nullopt, url.toString()));
    co_await load();
}

// Saves the bio behind the spinner, then changes just that key in the record instead of loading
// the profile again.
QCoro::Task<> ProfileScreen::editBio()
{
    if (!m_params.isOwnProfile || m_loading)
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    std::optional<QString> text = co_await BioEditor::ask(this, m_services.translator, m_record.bio());
    if (!*alive || !text)
        co_return;
    setLoading(true);
    QJsonObject answer;
    bool failedCall = false;
    // A second copy, because the call consumes it while setBio() still needs the text afterwards.
    std::optional<QString> bio = *text;
    try {
        answer = co_await ProfileApi(api).updateProfile(std::nullopt, std::nullopt, std::move(bio));
    } catch (...) {
        failedCall = true;
    }
    if (!*alive)
        co_return;
    setLoading(false);
    if (!failedCall && ProfileApi::succeeded(answer)) {
        m_record.setBio(*text);
        showProfile();
    } else {
        failed(failedCall ? QString() : ProfileApi::reasonOf(answer));
    }
    // The editor is reached from the content face, so both success and failure lead back there.
    m_faces->setCurrentWidget(m_contentFace);
}

QCoro::Task<> ProfileScreen::addPost()
{
    const std::shared_ptr<bool> alive = m_alive;
    const bool posted = co_await PostComposer::ask(this, context(), m_services.chooseImage);
    // Reloads only the feed, so the screen does not drop back to its spinner as it would with a
    // full load().
    if (*alive && posted)
        co_await m_posts->load();
}

QCoro::Task<> ProfileScreen::addStory()
{
    const std::shared_ptr<bool> alive = m_alive;
    const bool published = co_await showAddStoryDialog(this, context(), m_services.chooseImage);
    // A full load() fetches the story flag again, which lights the badge for the new story.
    if (*alive && published)
        co_await load();
}

// A supplied source wins. Otherwise the clip cache is created at first use and shared by every
// viewer opened from this screen.
cosmetics::EntryEffectOverlay::FileSource ProfileScreen::storyFiles()
{
    if (m_services.storyFiles)
        return m_services.storyFiles;
    if (!m_storyClips) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/story_clips");
        m_storyClips = std::make_shared<cosmetics::EntryVideoFiles>(dir);
    }
    std::shared_ptr<cosmetics::EntryVideoFiles> clips = m_storyClips;
    // Holds its own share of the cache, so a fetch still works if the viewer outlives the screen.
    return [clips](QString url) { return clips->cache().fetch(std::move(url)); };
}

StoryViewer* ProfileScreen::openStories()
{
    // Falls back in order: the story players, then the entry players, then the built-in factory.
    cosmetics::EffectPlayerFactory players = m_services.storyPlayers;
    if (!players)
        players = m_services.entryPlayers ? m_services.entryPlayers : cosmetics::EffectVideoPlayer::factory();
    QPointer<ProfileScreen> self(this);
    StoryViewer::Services services{m_services.api, m_services.translator, m_services.pictures, storyFiles(),
                                   std::move(players), [self](QWidget* page) {
                                       if (!self)
                                           return;
                                       self->m_pages.close(page);
                                       // The owner's badge is checked again once the viewer
                                       // closes, as the stories may have changed meanwhile.
                                       if (self->m_params.isOwnProfile)
                                           core::spawn(self->refreshStoryBadge());
                                   }};
    auto* viewer = new StoryViewer(std::move(services),
                                   {m_params.userId, m_params.isOwnProfile, m_params.viewerName});
    m_pages.open(QStringLiteral("/profile/stories"), viewer);
    core::spawn(viewer->load());
    return viewer;
}

QWidget* ProfileScreen::openAlbum()
{
    QPointer<ProfileScreen> self(this);
    // The close callback needs the page, which does not exist until its constructor returns. The
    // shared holder is filled right after that, and it turns null by itself if the page is
    // destroyed first.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto* page = new AlbumScreen(context(), m_services.chooseImage, [self, holder] {
        if (self && *holder)
            self->m_pages.close(*holder);
    });
    *holder = page;
    connect(page, &AlbumScreen::changed, this, [this] { core::spawn(loadAlbumStrip()); });
    m_pages.open(QStringLiteral("/profile/album"), page);
    core::spawn(page->load());
    return page;
}

// Opens the same way as the album, but nothing on this screen is refreshed afterwards.
QWidget* ProfileScreen::openVisitors()
{
    QPointer<ProfileScreen> self(this);
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto* page = new VisitorsScreen(context(), [self, holder] {
        if (self && *holder)
            self->m_pages.close(*holder);
    });
    *holder = page;
    m_pages.open(QStringLiteral("/profile/visitors"), page);
    core::spawn(page->load());
    return page;
}

QWidget* ProfileScreen::openPicture(const QString& url)
{
    // An unset cover or avatar has an empty address, and tapping it opens nothing.
    if (url.isEmpty())
        return nullptr;
    QPointer<ProfileScreen> self(this);
    // The viewer passes itself to the callback, so no holder is needed as in openAlbum().
    auto* page = new PictureViewer(m_services.pictures, url, [self](QWidget* p) {
        if (self)
            self->m_pages.close(p);
    });
    m_pages.open(QStringLiteral("/profile/picture"), page);
    return page;
}

void ProfileScreen::close()
{
    if (m_services.router && m_services.router->topPage() == this) {
        m_services.router->pop();
        return;
    }
    // Off the router the screen is only hidden, not deleted, so whoever created it can show it
    // again.
    hide();
}

// The buttons are enabled only when the screen is neither busy nor loading, so ending one state
// while the other lasts keeps them off. They are null on other members' profiles.
void ProfileScreen::setBusy(bool busy)
{
    m_busy = busy;
    for (QWidget* w : {static_cast<QWidget*>(m_frameCard), static_cast<QWidget*>(m_entryCard),
                       static_cast<QWidget*>(m_menu)})
        if (w)
            w->setEnabled(!busy && !m_loading);
}

// A refusal passes on the server's reason; a call that threw has none and passes an empty text.
void ProfileScreen::failed(const QString& reason)
{
    snack(actionFailedText(m_services.translator, reason));
}

void ProfileScreen::snack(const QString& text)
{
    // Shown on the window and not on this widget, because a page laid over the window can also ask
    // for it through context().
    if (window())
        core::Snackbar::show(*window(), text);
}

}  // namespace kv::profile
