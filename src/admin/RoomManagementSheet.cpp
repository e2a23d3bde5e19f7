/*
 * Builds the room's management page: a title bar above a scrolling list that rebuildList() fills
 * from the static item table, filtered by shows(). The constructor shows the list at once and then
 * spawns loadExpiry(), whose answer can cause a rebuild with the subscription card on top. A click
 * goes through openItem() to runItem(), which starts the item's opener with the current value from
 * m_copy and awaits it. The result goes to handleResult(), which updates m_copy first and then
 * calls the matching callback in m_in. After each await a QPointer tells whether the page still
 * exists.
 */
#include "admin/RoomManagementSheet.h"

#include "admin/RoomExpiryApi.h"
#include "admin/SubscriptionCard.h"
#include "core/async/Spawn.h"
#include "core/records/RoomAccess.h"
#include "core/ui/HeaderBackButton.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcManagement, "kv.admin.management")

namespace kv::admin {

namespace {

// One item: an accent stripe, a tinted round badge with the glyph, the bold title and a chevron.
class ItemCard final : public QPushButton {
public:
    // The button's own text is set but not drawn, because paintEvent() replaces the base painting;
    // the child label shows the title. The titleKey property identifies the item whatever the
    // language.
    ItemCard(const RoomManagementSheet::Item& item, const QString& title, bool rtl, QWidget* parent)
        : QPushButton(parent), m_accent(item.accent), m_rtl(rtl)
    {
        setObjectName(QStringLiteral("managementItem"));
        setProperty("titleKey", item.titleKey);
        setText(title);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        setMinimumHeight(66);
        setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;}"));
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(10);
        shadow->setOffset(0, 2);
        shadow->setColor(QColor(0, 0, 0, 28));
        setGraphicsEffect(shadow);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(18, 10, 14, 10);
        row->setSpacing(12);
        auto* badge = new QLabel(item.glyph, this);
        badge->setAlignment(Qt::AlignCenter);
        // The radius of 21 is half of 42, which makes the badge a circle. Its tint is written as
        // HexArgb because the plain colour name would drop the alpha.
        badge->setFixedSize(42, 42);
        QColor tint = m_accent;
        tint.setAlphaF(0.14);
        badge->setStyleSheet(QStringLiteral("background:%1; border-radius:21px; font-size:20px; color:%2;")
                                 .arg(tint.name(QColor::HexArgb), m_accent.name()));
        auto* label = new QLabel(title, this);
        label->setObjectName(QStringLiteral("managementItemTitle"));
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("font-size:15px; font-weight:700; color:#212121;"));
        QColor chevronColor = m_accent;
        chevronColor.setAlphaF(0.55);
        auto* chevron = new QLabel(rtl ? QStringLiteral("‹") : QStringLiteral("›"), this);
        chevron->setStyleSheet(QStringLiteral("font-size:24px; color:%1;").arg(chevronColor.name(QColor::HexArgb)));
        // Pointer events over the labels go straight to the button, so the whole card acts as one
        // click target.
        for (QLabel* l : {badge, label, chevron})
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(badge);
        row->addWidget(label, 1);
        row->addWidget(chevron);
    }

protected:
    // Draws the card without the base class, so the pressed state has to be shown here through
    // isDown(). The clip is set before the stripe is filled, so the stripe follows the rounded
    // corners. Right to left it sits on the right edge: at a width of 300 it starts at x = 295.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.fillPath(card, isDown() ? QColor(0xF3, 0xF0, 0xFF) : QColor(Qt::white));
        p.setClipPath(card);
        const int stripe = 5;
        p.fillRect(m_rtl ? QRect(width() - stripe, 0, stripe, height()) : QRect(0, 0, stripe, height()), m_accent);
    }

private:
    QColor m_accent;
    bool m_rtl;
};

}  // namespace

// The title key ties the parts together: it is the translation key, the argument of shows(), the
// key into m_pages and m_buttons, and what runItem() and handleResult() branch on. A changed key
// must change in all of them.
const QList<RoomManagementSheet::Item>& RoomManagementSheet::items()
{
    static const QList<Item> list{
        {QStringLiteral("manage_moderators"), QStringLiteral("🛡️"), QColor(0x6A, 0x4C, 0xFF)},
        {QStringLiteral("mod_reports"), QStringLiteral("📋"), QColor(0x1E, 0x88, 0xE5)},
        {QStringLiteral("room_stats"), QStringLiteral("📊"), QColor(0x00, 0x89, 0x7B)},
        {QStringLiteral("exit_log"), QStringLiteral("🚪"), QColor(0x5E, 0x35, 0xB1)},
        {QStringLiteral("banned_list"), QStringLiteral("⛔"), QColor(0xE5, 0x39, 0x35)},
        {QStringLiteral("mic_settings"), QStringLiteral("🎙️"), QColor(0xFB, 0x8C, 0x00)},
        {QStringLiteral("cam_access_title"), QStringLiteral("📷"), QColor(0x03, 0x9B, 0xE5)},
        {QStringLiteral("pm_access_title"), QStringLiteral("✉️"), QColor(0x8E, 0x24, 0xAA)},
        {QStringLiteral("room_lock_title"), QStringLiteral("🔒"), QColor(0x6D, 0x4C, 0x41)},
        {QStringLiteral("welcome_msg_title"), QStringLiteral("👋"), QColor(0x43, 0xA0, 0x47)},
        {QStringLiteral("background_title"), QStringLiteral("🖼️"), QColor(0xD8, 0x1B, 0x60)},
        {QStringLiteral("room_backup_title"), QStringLiteral("💾"), QColor(0x54, 0x6E, 0x7A)},
        {QStringLiteral("bar_colors_title"), QStringLiteral("🎨"), QColor(0xF4, 0x51, 0x1E)},
    };
    return list;
}

// m_copy is filled from m_in.settings, not from the parameter, which has already been moved from.
// This relies on m_in being declared before m_copy, since members are initialised in declaration
// order.
RoomManagementSheet::RoomManagementSheet(QWidget& window, core::ApiClient& api, Inputs inputs,
                                         QHash<QString, PageOpener> pages, core::AppLang language)
    : core::ModalOverlay(&window), m_api(api), m_in(std::move(inputs)), m_copy(m_in.settings),
      m_pages(std::move(pages)), m_t(language)
{
    setObjectName(QStringLiteral("roomManagementSheet"));
    setModalKey(QStringLiteral("roomManagementSheet"));
    setLayoutDirection(m_t.textDirection());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("managementPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#managementPanel{background:#F5F5F7;}"));
    setModalCard(panel);
    outer->addWidget(panel);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("managementTitleBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 8, 8);
    auto* back = new core::HeaderBackButton([this] { leave(); }, bar);
    back->setObjectName(QStringLiteral("managementBack"));
    markCancel(back);
    auto* title = new QLabel(m_t.tr("room_settings"), bar);
    title->setObjectName(QStringLiteral("managementTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    barRow->addWidget(back);
    barRow->addWidget(title, 1);
    // Empty space as wide as the back button balances the row, so the title is centred on the bar
    // and not just on the space left beside the button.
    barRow->addSpacing(back->sizeHint().width());
    col->addWidget(bar);

    auto* scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("managementList"));
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(12, 12, 12, 12);
    m_list->setSpacing(10);
    scroll->setWidget(content);
    col->addWidget(scroll, 1);

    rebuildList();
    setGeometry(window.rect());
    // The overlay is in no layout of the window, so it watches the window's resize events to keep
    // covering it.
    window.installEventFilter(this);
    show();
    raise();
    // This comes after show() because loadExpiry() drops its answer when the page is not visible.
    core::spawn(loadExpiry());
}

RoomManagementSheet::~RoomManagementSheet() = default;

bool RoomManagementSheet::allows(const QString& key) const
{
    return core::hasRoomPermission(m_in.role, m_in.permissions, key);
}

// Looks at the role alone; the permission keys play no part. It gates the statistics and backup
// items and also sets "canClear" for the two log pages.
bool RoomManagementSheet::isOwnerRole() const { return core::ownerRoles().contains(m_in.role); }

// Maps each item to the permission that opens it. For the two logs either of two keys is enough:
// "room.logs" opens both, while "room.exit_log" opens just the exit log. A key without a branch
// ends in false, so a new entry in items() stays hidden until it gets one here.
bool RoomManagementSheet::shows(const QString& k) const
{
    if (k == QLatin1String("manage_moderators"))
        return allows(QStringLiteral("room.manage_mods"));
    if (k == QLatin1String("mod_reports"))
        return allows(QStringLiteral("room.logs")) || allows(QStringLiteral("room.mod_reports"));
    if (k == QLatin1String("room_stats") || k == QLatin1String("room_backup_title"))
        return isOwnerRole();
    if (k == QLatin1String("exit_log"))
        return allows(QStringLiteral("room.logs")) || allows(QStringLiteral("room.exit_log"));
    if (k == QLatin1String("banned_list"))
        return allows(QStringLiteral("user.ban_room"));
    if (k == QLatin1String("mic_settings"))
        return allows(QStringLiteral("room.mic_times"));
    if (k == QLatin1String("cam_access_title") || k == QLatin1String("pm_access_title"))
        return allows(QStringLiteral("room.access_control"));
    if (k == QLatin1String("room_lock_title"))
        return allows(QStringLiteral("room.lock"));
    if (k == QLatin1String("welcome_msg_title"))
        return allows(QStringLiteral("room.welcome_msg"));
    if (k == QLatin1String("background_title"))
        return allows(QStringLiteral("room.background"));
    if (k == QLatin1String("bar_colors_title"))
        return allows(QStringLiteral("room.bar_colors"));
    return false;
}

QStringList RoomManagementSheet::shownItems() const
{
    QStringList out;
    for (const Item& item : items())
        if (shows(item.titleKey))
            out << item.titleKey;
    return out;
}

// Gives null for an item that is not shown. The pointer is valid only until the next
// rebuildList(), which deletes the buttons.
QPushButton* RoomManagementSheet::itemButton(const QString& titleKey) const { return m_buttons.value(titleKey); }

// Empties the list and builds it anew from m_expiry and the access copy. The old widgets are
// deleted at once, not later, so this must not be called from a card's own click handler. Pointers
// taken earlier from card(), emptyText() or itemButton() dangle afterwards.
void RoomManagementSheet::rebuildList()
{
    // takeAt() hands over the layout item but not its widget, so both are deleted. The closing
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* old = m_list->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    m_buttons.clear();
    m_card = nullptr;
    m_empty = nullptr;
    QWidget* content = m_list->parentWidget();
    if (m_expiry) {
        const QList<RoomExpiry::Row> rows = RoomExpiry::cardRows(*m_expiry, QDateTime::currentDateTimeUtc());
        // No row left: no card at all.
        if (!rows.isEmpty()) {
            m_card = new SubscriptionCard(rows, m_t, content);
            m_list->addWidget(m_card);
        }
    }
    const bool rtl = m_t.textDirection() == Qt::RightToLeft;
    for (const Item& item : items()) {
        if (!shows(item.titleKey))
            continue;
        auto* button = new ItemCard(item, m_t.tr(item.titleKey), rtl, content);
        // The lambda keeps its own copy of the key, and openItem() looks everything else up at the
        // time of the click.
        const QString key = item.titleKey;
        connect(button, &QPushButton::clicked, this, [this, key] { openItem(key); });
        m_buttons.insert(key, button);
        m_list->addWidget(button);
    }
    // The notice appears only when there is neither an item nor a card. A user without any item
    // may see it first and then have it replaced by the card once the expiry answer arrives.
    if (m_buttons.isEmpty() && !m_card) {
        m_empty = new QLabel(m_t.tr("no_room_settings_perm"), content);
        m_empty->setObjectName(QStringLiteral("managementEmpty"));
        m_empty->setTextFormat(Qt::PlainText);
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setWordWrap(true);
        m_empty->setContentsMargins(24, 24, 24, 24);
        m_list->addWidget(m_empty);
    }
    m_list->addStretch(1);
}

// The page may be closed or destroyed during the request, so members are touched only through self
// after the await. The visibility test covers the time between leave() and the deferred deletion.
// In both cases expiryLoaded is not emitted.
QCoro::Task<> RoomManagementSheet::loadExpiry()
{
    QPointer<RoomManagementSheet> self(this);
    const QJsonObject answer = co_await RoomExpiryApi(m_api).roomExpiry(m_in.roomId);
    if (!self || !self->isVisible())
        co_return;
    self->m_expiryAnswered = true;
    // An empty object is how RoomExpiryApi reports a failure; the list then stays as the
    // constructor built it. A usable answer whose dates have all passed does cause a rebuild, but
    // one without a card.
    if (!answer.isEmpty() && RoomExpiry::usable(answer)) {
        self->m_expiry = answer;
        self->rebuildList();
    }
    Q_EMIT self->expiryLoaded();
}

// The gate is tested again because this method is public and can be called with the key of an item
// that has no button.
void RoomManagementSheet::openItem(const QString& titleKey)
{
    if (!shows(titleKey))
        return;
    core::spawn(runItem(titleKey));
}

// The key is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once openItem() returns.
QCoro::Task<> RoomManagementSheet::runItem(QString key)
{
    const auto opener = m_pages.constFind(key);
    // An opener that is missing from the map or is an empty function is logged and ignored;
    // calling an empty std::function would throw.
    if (opener == m_pages.constEnd() || !*opener) {
        qCInfo(lcManagement) << "[admin] no page for" << key;
        co_return;
    }
    QPointer<RoomManagementSheet> self(this);
    PageCall call;
    call.window = parentWidget();
    call.roomId = m_in.roomId;
    // Settings pages start from m_copy, so a lock saved as "code" is passed as "code" when that
    // page is opened again. Items without a branch, such as "room_stats", get an invalid QVariant,
    // and so do bar colours that are not set.
    if (key == QLatin1String("mod_reports"))
        call.input = QVariantMap{{QStringLiteral("canClear"), isOwnerRole()}};
    else if (key == QLatin1String("exit_log"))
        call.input = QVariantMap{{QStringLiteral("role"), m_in.role}, {QStringLiteral("canClear"), isOwnerRole()}};
    else if (key == QLatin1String("mic_settings"))
        call.input = m_copy.accessMic;
    else if (key == QLatin1String("cam_access_title"))
        call.input = m_copy.accessCamera;
    else if (key == QLatin1String("pm_access_title"))
        call.input = m_copy.accessPrivate;
    else if (key == QLatin1String("room_lock_title"))
        call.input = m_copy.lockMode;
    else if (key == QLatin1String("welcome_msg_title"))
        call.input = welcomeMap(m_copy.welcomeMessage);
    else if (key == QLatin1String("background_title"))
        call.input = m_copy.background;
    else if (key == QLatin1String("bar_colors_title"))
        call.input = m_copy.barColors ? QVariant(*m_copy.barColors) : QVariant();
    if (key == QLatin1String("mic_settings")) {
        // Each level the microphone page stores reaches the copy and the room at once.
        call.onAccessChanged = [self](const QString& level) {
            if (self)
                self->handleResult(QStringLiteral("mic_settings"), level);
        };
    }
    // The opener is copied into the coroutine's frame because m_pages goes away with the page. If
    // the opener is a coroutine lambda, its captures live in this object and must last until the
    // await ends.
    PageOpener open = *opener;
    const std::optional<QVariant> result = co_await open(std::move(call));
    // No result means the page was left without saving. The microphone's final result is dropped
    // because its levels have already arrived through onAccessChanged; handling it too would call
    // onMicAccess again.
    if (!self || !result || key == QLatin1String("mic_settings"))
        co_return;
    self->handleResult(key, *result);
}

// Both the key and the value's type must match: a string for the access levels, the lock and the
// background, a map for the bar colours and the welcome message. Anything else changes nothing and
// calls nothing. The copy is set before the callback, which may be empty and is then skipped, so
// copies() is already current when the room is told.
void RoomManagementSheet::handleResult(const QString& key, const QVariant& value)
{
    if (key == QLatin1String("mic_settings") && value.typeId() == QMetaType::QString) {
        m_copy.accessMic = value.toString();
        if (m_in.onMicAccess)
            m_in.onMicAccess(m_copy.accessMic);
    } else if (key == QLatin1String("cam_access_title") && value.typeId() == QMetaType::QString) {
        m_copy.accessCamera = value.toString();
        if (m_in.onCameraAccess)
            m_in.onCameraAccess(m_copy.accessCamera);
    } else if (key == QLatin1String("pm_access_title") && value.typeId() == QMetaType::QString) {
        m_copy.accessPrivate = value.toString();
        if (m_in.onPrivateAccess)
            m_in.onPrivateAccess(m_copy.accessPrivate);
    } else if (key == QLatin1String("room_lock_title") && value.typeId() == QMetaType::QString) {
        m_copy.lockMode = value.toString();
        if (m_in.onLockMode)
            m_in.onLockMode(m_copy.lockMode);
    } else if (key == QLatin1String("background_title") && value.typeId() == QMetaType::QString) {
        m_copy.background = value.toString();
        if (m_in.onBackground)
            m_in.onBackground(m_copy.background);
    } else if (key == QLatin1String("bar_colors_title") && value.typeId() == QMetaType::QVariantMap) {
        m_copy.barColors = value.toMap();
        if (m_in.onBarColors)
            m_in.onBarColors(m_copy.barColors);
    } else if (key == QLatin1String("welcome_msg_title") && value.typeId() == QMetaType::QVariantMap) {
        m_copy.welcomeMessage = welcomeFrom(value.toMap());
        if (m_in.onWelcome)
            m_in.onWelcome(m_copy.welcomeMessage);
    }
}

// A second call finds the page hidden and returns, so closed is emitted once. Deletion is deferred
// because the call can come from the back button, a child of this page whose handler is still
// running.
void RoomManagementSheet::leave()
{
    if (!isVisible())
        return;
    hide();
    Q_EMIT closed();
    deleteLater();
}

// A missing text becomes an empty string, while a missing or null colour stays absent: {"text":
// "Hi", "bg": null} gives the text "Hi" and neither bg nor fg.
core::WelcomeMessage RoomManagementSheet::welcomeFrom(const QVariantMap& map)
{
    auto optText = [&map](const char* key) -> std::optional<QString> {
        const QVariant v = map.value(QLatin1String(key));
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        return v.toString();
    };
    return core::WelcomeMessage{optText("text").value_or(QString()), optText("bg"), optText("fg")};
}

// The inverse of welcomeFrom(): an absent colour gets no key at all. The test is for presence, not
// content, so a colour that is set to an empty string is still written.
QVariantMap RoomManagementSheet::welcomeMap(const core::WelcomeMessage& welcome)
{
    QVariantMap m{{QStringLiteral("text"), welcome.text}};
    if (welcome.bg)
        m.insert(QStringLiteral("bg"), *welcome.bg);
    if (welcome.fg)
        m.insert(QStringLiteral("fg"), *welcome.fg);
    return m;
}

// Only follows the window's size; the event itself is passed on to the base class, so the window
// still handles its own resize.
bool RoomManagementSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return core::ModalOverlay::eventFilter(watched, event);
}

// Fills the whole overlay with the panel's own opaque colour, so the room does not show through.
void RoomManagementSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF5, 0xF5, 0xF7));
}

}  // namespace kv::admin
