#include "lobby/entry/RoomEntryDialog.h"

#include "core/settings/AppSettingsNotifier.h"
#include "core/identity/DeviceIdentity.h"
#include "core/pictures/DiskImageCache.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/ModalOverlay.h"
#include "core/ui/ScrollPane.h"
#include "core/ui/OverlaySheet.h"
#include "core/records/PendingLeave.h"
#include "core/pictures/PictureView.h"
#include "core/async/QtScheduler.h"
#include "core/nav/Router.h"
#include "core/api/ServiceProviders.h"
#include "core/settings/SettingsProviders.h"
#include "core/async/Spawn.h"
#include "core/net/UrlPaths.h"
#include "lobby/entry/AvatarSheet.h"
#include "lobby/entry/EntryNotice.h"
#include "lobby/LobbyJson.h"
#include "lobby/entry/MemberPasswordDialog.h"
#include "lobby/entry/RoomCodePrompt.h"
#include "lobby/entry/SavedAccountStore.h"
#include "lobby/entry/SavedAccountsSheet.h"
#include "lobby/entry/SupportVisibilityDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::lobby {

namespace {

constexpr int kNameLimit = 100;

// The show-password row: a tap anywhere on it flips the box.
class RowCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// The 17 px badge at the avatar button's corner: a plus, or a check once a picture is picked.
// A child of its own so that it stands above the picture.
class AvatarBadge final : public QWidget {
public:
    explicit AvatarBadge(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(17, 17);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setPicked(bool picked)
    {
        m_picked = picked;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF badge = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(m_picked ? QColor(0x4C, 0xAF, 0x50) : QColor(0x6A, 0x4C, 0xFF));
        p.drawEllipse(badge);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = badge.center();
        if (m_picked) {
            p.drawLine(c + QPointF(-4, 0), c + QPointF(-1, 3));
            p.drawLine(c + QPointF(-1, 3), c + QPointF(4, -3));
        } else {
            p.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
            p.drawLine(c + QPointF(0, -4), c + QPointF(0, 4));
        }
    }

private:
    bool m_picked = false;
};

core::Scheduler& appScheduler()
{
    static core::QtScheduler scheduler;
    return scheduler;
}

}  // namespace

RoomEntryDeps RoomEntryDeps::fromScope(core::Scope& scope, core::Router* router)
{
    core::AppSettingsNotifier& settings = scope.read(core::appSettingsProvider);
    EntryServices services{scope.read(core::apiClientProvider), scope.read(core::authServiceProvider),
                           scope.read(core::deviceIdentityProvider), scope.read(core::pendingLeaveProvider),
                           appScheduler(), [&settings] { return settings.language(); }};
    return RoomEntryDeps{std::move(services), scope.read(savedAccountStoreProvider),
                         scope.read(core::diskImageCacheProvider), router};
}

RoomEntryDialog::RoomEntryDialog(RoomEntryDeps deps, QString roomId, QString roomName, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_roomId(std::move(roomId)), m_roomName(std::move(roomName))
{
    setObjectName(QStringLiteral("roomEntryDialog"));
    const core::Translator t = translator();
    setLayoutDirection(t.textDirection());
    m_flow = RoomEntryFlow::create(m_deps.services, *this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new core::ScrollPane(this);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    m_body = body;
    scroll->setContent(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(10);

    m_title = new QLabel(m_roomName, body);
    m_title->setTextFormat(Qt::PlainText);  // the room's name comes from the server
    m_title->setAlignment(Qt::AlignCenter);
    QFont tf = m_title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    tf.setBold(true);
    m_title->setFont(tf);
    column->addWidget(m_title);

    // One piece: a track holding the three parts, only the chosen one filled.
    auto* segment = new QWidget(body);
    segment->setObjectName(QStringLiteral("segmentControl"));
    segment->setAttribute(Qt::WA_StyledBackground);
    auto* ports = new QHBoxLayout(segment);
    ports->setContentsMargins(3, 3, 3, 3);
    ports->setSpacing(0);
    m_ports = new QButtonGroup(this);
    m_ports->setExclusive(true);
    const std::pair<Port, const char*> portKeys[] = {
        {guest, "port_guest"}, {moderator, "port_moderator"}, {registered, "port_registered"}};
    for (const auto& [p, key] : portKeys) {
        auto* b = new QPushButton(t.tr(key), segment);
        b->setCheckable(true);
        b->setAutoDefault(false);
        m_ports->addButton(b, p);
        ports->addWidget(b);
    }
    m_ports->button(guest)->setChecked(true);
    connect(m_ports, &QButtonGroup::idClicked, this, [this](int id) { setPort(Port(id)); });
    column->addWidget(segment);

    auto* nameRow = new QHBoxLayout;
    m_savedButton = new QToolButton(body);
    m_savedButton->setObjectName(QStringLiteral("savedAccountsButton"));
    m_savedButton->setText(QStringLiteral("☰  ") + t.tr("saved_accounts"));
    m_savedButton->setToolTip(t.tr("saved_accounts"));
    m_savedButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_savedButton->setCursor(Qt::PointingHandCursor);
    m_name = new QLineEdit(body);
    m_name->setPlaceholderText(t.tr("your_name"));
    m_name->setMaxLength(kNameLimit);
    m_avatarButton = new QToolButton(body);
    m_avatarButton->setFixedSize(38, 38);
    m_avatarButton->setToolTip(t.tr("choose_avatar"));
    m_avatarButton->setText(QStringLiteral("👤"));
    m_avatarPicture = new core::PictureView(m_deps.pictures, m_avatarButton);
    m_avatarPicture->setCircular(true);
    m_avatarPicture->setGeometry(0, 0, 38, 38);
    m_avatarPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_avatarPicture->hide();
    m_avatarBadge = new AvatarBadge(m_avatarButton);
    m_avatarBadge->move(38 - 17, 38 - 17);
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_avatarButton);
    column->addLayout(nameRow);
    column->addWidget(m_savedButton, 0, Qt::AlignLeading);

    m_passwordRow = new QWidget(body);
    auto* pw = new QVBoxLayout(m_passwordRow);
    pw->setContentsMargins(0, 0, 0, 0);
    m_password = new QLineEdit(m_passwordRow);
    m_password->setPlaceholderText(t.tr("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_showPassword = new RowCheckBox(t.tr("show_password"), m_passwordRow);
    pw->addWidget(m_password);
    pw->addWidget(m_showPassword);
    column->addWidget(m_passwordRow);
    connect(m_showPassword, &QCheckBox::toggled, this,
            [this](bool on) { m_password->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });

    m_code = new QLineEdit(body);
    m_code->setPlaceholderText(t.tr("orange_code"));
    m_code->setInputMethodHints(Qt::ImhUppercaseOnly);
    column->addWidget(m_code);

    auto* buttons = new QHBoxLayout;
    m_enter = new QPushButton(t.tr("enter"), body);
    m_enter->setDefault(true);
    m_cancel = new QPushButton(t.tr("cancel"), body);
    m_cancel->setProperty("role", QStringLiteral("secondary"));
    core::ModalOverlay::markCancel(m_cancel);
    m_save = new QPushButton(QStringLiteral("💾 ") + t.tr("save"), body);
    m_save->setFlat(true);
    buttons->addWidget(m_enter, 1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    m_changePassword = new QPushButton(QStringLiteral("🔑 ") + t.tr("orange_change_pw"), body);
    m_changePassword->setFlat(true);
    column->addWidget(m_changePassword, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(m_enter, &QPushButton::clicked, this, &RoomEntryDialog::submit);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            closeSheet();
    });
    connect(m_save, &QPushButton::clicked, this, &RoomEntryDialog::saveAccount);
    connect(m_savedButton, &QToolButton::clicked, this, &RoomEntryDialog::openSavedAccounts);
    connect(m_avatarButton, &QToolButton::clicked, this, &RoomEntryDialog::openAvatars);
    connect(m_changePassword, &QPushButton::clicked, this, &RoomEntryDialog::changeMemberPassword);
    // Enter in an earlier field moves on; in the last field of the form it enters.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (m_port == guest)
            submit();
        else
            m_password->setFocus();
    });
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        if (m_port == moderator)
            submit();
        else
            m_code->setFocus();
    });
    connect(m_code, &QLineEdit::returnPressed, this, &RoomEntryDialog::submit);
    // Return in a field is the field's own (above); elsewhere in the sheet it presses "enter".
    for (QLineEdit* field : {m_name, m_password, m_code})
        core::ModalOverlay::markOwnReturn(field);

    setPort(guest);
    core::spawn(loadAccounts());
    core::spawn(m_deps.services.device.anchors());  // collected once, ready by the time it is sent
}

RoomEntryDialog::~RoomEntryDialog()
{
    m_flow->detach();
    if (m_subSheet)
        m_subSheet->closeSheet();
}

RoomEntryDialog* RoomEntryDialog::open(RoomEntryDeps deps, const QString& roomId, const QString& roomName)
{
    core::Router* router = deps.router;
    auto* dialog = new RoomEntryDialog(std::move(deps), roomId, roomName);
    auto* sheet = new core::OverlaySheet(dialog, core::OverlaySheet::Placement::bottom);
    QPointer<core::OverlaySheet> guard(sheet);
    dialog->setCloser([router, guard] {
        if (router && guard && router->topWidget() == guard.data())
            router->pop();
        else if (guard)
            guard->closeSheet();
    });
    connect(sheet, &core::OverlaySheet::outsideTapped, dialog, [dialog] { dialog->closeSheet(); });
    // From the moment the sheet is off the screen a running login shows nothing and does not
    // navigate, even before the sheet is deleted.
    connect(sheet, &core::OverlaySheet::dismissed, dialog, [dialog] {
        dialog->m_flow->detach();
        if (dialog->m_subSheet)
            dialog->m_subSheet->closeSheet();
    });
    if (router)
        router->pushPopup(QStringLiteral("sheet:roomEntry"), sheet);
    return dialog;
}

core::Translator RoomEntryDialog::translator() const { return core::Translator(m_deps.services.language()); }

QSize RoomEntryDialog::sizeHint() const
{
    const QSize form = m_body->sizeHint();
    const int cap = window() != this ? window()->height() * 85 / 100 : 700;
    return {form.width(), std::min(form.height() + 4, std::max(cap, 200))};
}

QPushButton* RoomEntryDialog::portButton(Port port) const { return qobject_cast<QPushButton*>(m_ports->button(port)); }

void RoomEntryDialog::setPort(Port port)
{
    m_port = port;
    if (auto* b = m_ports->button(port))
        b->setChecked(true);
    // The fields keep their text; only the form changes.
    m_passwordRow->setVisible(port != guest);
    m_code->setVisible(port == registered);
    m_changePassword->setVisible(port == registered);
    updateGeometry();
}

EntryForm RoomEntryDialog::form() const
{
    return EntryForm{m_roomId, m_roomName, m_name->text(), m_password->text(), m_code->text(), m_avatar};
}

void RoomEntryDialog::submit()
{
    if (m_busy)
        return;
    switch (m_port) {
    case guest: core::spawn(m_flow->enterAsGuest(form())); break;
    case moderator: core::spawn(m_flow->enterAsStaff(form())); break;
    case registered: core::spawn(m_flow->enterWithRoleCode(form())); break;
    }
}

void RoomEntryDialog::setBusy(bool busy)
{
    m_busy = busy;
    const core::Translator t = translator();
    m_enter->setText(t.tr(busy ? "entering" : "enter"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_enter, m_cancel, m_save, m_changePassword, m_savedButton,
                                                      m_avatarButton})
        w->setEnabled(!busy);
}

void RoomEntryDialog::showEntryMessage(const QString& text)
{
    setBusy(false);
    core::showMessageDialog(this, text, m_deps.services.language());
}

void RoomEntryDialog::showOutcome(const EntryOutcome& outcome)
{
    const core::Translator t = translator();
    switch (outcome.kind) {
    case EntryOutcome::Kind::message: showEntryMessage(outcome.message); break;
    case EntryOutcome::Kind::ban: showBanDialog(this, t, outcome.globalBan); break;
    case EntryOutcome::Kind::suspended: showRoomSuspendedDialog(this, t); break;
    case EntryOutcome::Kind::expired: showRoomExpiredDialog(this, t); break;
    case EntryOutcome::Kind::accountInUse: showAccountInUseDialog(this, t); break;
    case EntryOutcome::Kind::locked: showRoomLockedDialog(this, t, outcome.lockReason); break;
    case EntryOutcome::Kind::codePrompt: {
        QPointer<RoomEntryDialog> self(this);
        RoomCodePrompt::show(this, t, outcome.wrongCode, [self](QString code) {
            if (self && !self->m_busy)
                core::spawn(self->m_flow->enterAsGuest(self->form(), code));
        });
        break;
    }
    }
}

QCoro::Task<std::optional<bool>> RoomEntryDialog::askSupportVisibility()
{
    return SupportVisibilityDialog::ask(this, translator());
}

void RoomEntryDialog::navigate(const core::RoomJoinInfo& join)
{
    core::Router* router = m_deps.router;
    const QString path = QStringLiteral("/room/") + core::pathSegment(m_roomId);
    closeSheet();  // this dialog is gone after it
    if (router)
        router->push(path, join.toExtra());
}

void RoomEntryDialog::closeSheet()
{
    if (m_close)
        m_close();
}

void RoomEntryDialog::setAvatar(std::optional<QString> url)
{
    m_avatar = std::move(url);
    m_avatarPicture->setVisible(m_avatar.has_value());
    m_avatarPicture->setUrl(m_avatar.value_or(QString()));
    m_avatarButton->setText(m_avatar ? QString() : QStringLiteral("👤"));
    m_avatarButton->setProperty("avatarPicked", m_avatar.has_value());
    static_cast<AvatarBadge*>(m_avatarBadge)->setPicked(m_avatar.has_value());
}

void RoomEntryDialog::applyAccount(const SavedAccount& a)
{
    setPort(a.port == 0 ? guest : a.port == 2 ? registered : moderator);
    m_name->setText(a.name);
    m_password->setText(a.password.value_or(QString()));
    m_code->setText(a.code.value_or(QString()));
    setAvatar(a.avatar);
    m_showPassword->setChecked(false);
}

void RoomEntryDialog::saveAccount()
{
    if (m_busy)
        return;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        showEntryMessage(translator().tr("name_required"));
        return;
    }
    SavedAccount a;
    a.name = name;
    a.port = m_port;
    if (m_port != guest && !m_password->text().isEmpty())
        a.password = m_password->text();
    a.avatar = m_avatar;
    if (m_port == registered && !m_code->text().trimmed().isEmpty())
        a.code = m_code->text().trimmed();
    core::spawn(addAccount(a));
}

QCoro::Task<> RoomEntryDialog::loadAccounts()
{
    QPointer<RoomEntryDialog> self(this);
    SavedAccountStore& store = m_deps.accounts;
    QList<SavedAccount> list;
    try {
        list = co_await store.load();
    } catch (const std::exception& e) {
        qCWarning(lcLobby) << "[accounts] load failed (non-fatal):" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    m_saved = list;
    Q_EMIT savedAccountsChanged();
}

QCoro::Task<> RoomEntryDialog::addAccount(SavedAccount account)
{
    QPointer<RoomEntryDialog> self(this);
    SavedAccountStore& store = m_deps.accounts;
    const bool withPassword = account.password.has_value();
    std::optional<QList<SavedAccount>> list;
    try {
        list = co_await store.add(account);
    } catch (const std::exception& e) {
        qCWarning(lcLobby) << "[accounts] save failed:" << e.what();
    }
    if (!self)
        co_return;
    const core::AppLang lang = m_deps.services.language();
    if (!list) {
        core::showMessageDialog(this, translator().tr("action_failed"), lang);
        co_return;
    }
    m_saved = *list;
    Q_EMIT savedAccountsChanged();
    core::showMessageDialog(this, translator().tr(withPassword ? "saved_name_password" : "saved_name_only"), lang, {},
                            false, std::nullopt, 2);
}

QCoro::Task<> RoomEntryDialog::removeAccount(QString key)
{
    QPointer<RoomEntryDialog> self(this);
    SavedAccountStore& store = m_deps.accounts;
    std::optional<QList<SavedAccount>> list;
    try {
        list = co_await store.remove(key);
    } catch (const std::exception& e) {
        qCWarning(lcLobby) << "[accounts] delete failed:" << e.what();
    }
    if (!self)
        co_return;
    if (!list) {
        core::showMessageDialog(this, translator().tr("action_failed"), m_deps.services.language());
        co_return;
    }
    m_saved = *list;
    Q_EMIT savedAccountsChanged();
}

void RoomEntryDialog::openSavedAccounts()
{
    if (m_busy)
        return;
    const core::Translator t = translator();
    if (m_saved.isEmpty()) {
        core::showMessageDialog(this, t.tr("no_saved_accounts"), t.lang(), {}, false);
        return;
    }
    QPointer<RoomEntryDialog> self(this);
    auto* list = new SavedAccountsSheet(
        m_saved, m_deps.pictures, t,
        [self](const SavedAccount& a) {
            if (!self)
                return;
            self->applyAccount(a);
            if (self->m_subSheet)
                self->m_subSheet->closeSheet();
        },
        [self](const QString& key) {
            if (!self)
                return;
            core::spawn(self->removeAccount(key));
            if (self->m_subSheet)
                self->m_subSheet->closeSheet();
        });
    if (auto* sheet = core::OverlaySheet::showOver(this, list, core::OverlaySheet::Placement::bottom))
        m_subSheet = sheet;
}

void RoomEntryDialog::openAvatars()
{
    if (m_busy)
        return;
    QPointer<RoomEntryDialog> self(this);
    auto* sheet = new AvatarSheet(m_deps.services.api, m_deps.pictures, translator(), [self](std::optional<QString> url) {
        if (!self)
            return;
        self->setAvatar(url);
        if (self->m_subSheet)
            self->m_subSheet->closeSheet();
    });
    if (auto* shown = core::OverlaySheet::showOver(this, sheet, core::OverlaySheet::Placement::bottom))
        m_subSheet = shown;
}

void RoomEntryDialog::changeMemberPassword()
{
    if (m_busy)
        return;
    auto* dialog = new MemberPasswordDialog(m_deps.services.api, translator(), m_roomId, m_name->text().trimmed());
    core::OverlaySheet* sheet = core::OverlaySheet::showOver(this, dialog, core::OverlaySheet::Placement::center);
    if (!sheet)
        return;  // already shown
    m_subSheet = sheet;
    QPointer<RoomEntryDialog> self(this);
    connect(dialog, &MemberPasswordDialog::cancelled, sheet, &core::OverlaySheet::closeSheet);
    connect(dialog, &MemberPasswordDialog::changed, sheet, [self, sheet] {
        sheet->closeSheet();
        if (self)
            core::showMessageDialog(self, self->translator().tr("orange_pw_changed"), self->m_deps.services.language(),
                                    {}, false);
    });
}

}  // namespace kv::lobby
