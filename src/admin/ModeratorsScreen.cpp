#include "admin/ModeratorsScreen.h"

#include "admin/AddModeratorSheet.h"
#include "admin/OrangeCodeCard.h"
#include "admin/RoleApi.h"
#include "admin/RoleCard.h"
#include "admin/RoleCardModel.h"
#include "admin/RoleConfirmDialog.h"
#include "admin/RoleEditSheet.h"
#include "admin/RolePinCard.h"
#include "admin/RolePinDialog.h"
#include "admin/RolePinEntryDialog.h"
#include "admin/RolePinRules.h"
#include "chat/RoleColorsApi.h"
#include "core/async/Spawn.h"
#include "core/ui/HeaderBackButton.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/OverlaySheet.h"
#include "core/ui/Spinner.h"
#include "room/screen/ChoiceWait.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace kv::admin {

ModeratorsScreen* ModeratorsScreen::open(QWidget& window, core::ApiClient& api, QString roomId,
                                         core::AppLang language)
{
    if (auto* shown = qobject_cast<ModeratorsScreen*>(
            core::ModalOverlay::findShown(&window, QStringLiteral("moderatorsScreen"))))
        return shown;
    auto* page = new ModeratorsScreen(window, api, std::move(roomId), language);
    page->show();
    page->raise();
    return page;
}

QCoro::Task<> ModeratorsScreen::run(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language)
{
    ModeratorsScreen* page = open(window, api, std::move(roomId), language);
    // Named first: GCC 12 frees a temporary argument inside co_await twice.
    std::function<void(std::function<void(int)>)> wait = [page](std::function<void(int)> answer) {
        QObject::connect(page, &QObject::destroyed, [answer] { answer(0); });
    };
    (void)co_await room::ChoiceWait::wait(std::move(wait));
}

ModeratorsScreen::ModeratorsScreen(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language)
    : core::ModalOverlay(&window), m_api(api), m_roomId(std::move(roomId)), m_language(language), m_t(language)
{
    setObjectName(QStringLiteral("moderatorsScreen"));
    setModalKey(QStringLiteral("moderatorsScreen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(language == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("moderatorsPanel"));
    setModalCard(m_panel);
    outer->addWidget(m_panel);
    auto* col = new QVBoxLayout(m_panel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QWidget(m_panel);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 8, 8);
    auto* back = new core::HeaderBackButton([this] { leave(); }, bar);
    back->setObjectName(QStringLiteral("moderatorsBack"));
    markCancel(back);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("moderatorsTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    barRow->addWidget(back);
    barRow->addSpacing(8);
    barRow->addWidget(m_title, 1);
    col->addWidget(bar);
    m_bodyHolder = new QVBoxLayout;
    m_bodyHolder->setContentsMargins(0, 0, 0, 0);
    col->addLayout(m_bodyHolder, 1);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 8, 16, 16);
    footer->addStretch(1);
    m_add = new QPushButton(m_panel);
    m_add->setObjectName(QStringLiteral("addModerator"));
    m_add->setStyleSheet(QStringLiteral("font-weight:700;padding:10px 18px;border-radius:20px;"));
    connect(m_add, &QPushButton::clicked, this, &ModeratorsScreen::openAddModerator);
    footer->addWidget(m_add);
    col->addLayout(footer);
    m_orange = new OrangeCodeCard(*this, m_panel);
    m_orange->hide();
    setGeometry(window.rect());
    window.installEventFilter(this);
    rebuild();
}

ModeratorsScreen::~ModeratorsScreen() { m_left = true; }

void ModeratorsScreen::showEvent(QShowEvent* event)
{
    core::ModalOverlay::showEvent(event);
    if (!m_loadedOnce) {
        m_loadedOnce = true;
        core::spawn(load());
    }
}

void ModeratorsScreen::leave()
{
    if (m_left)
        return;
    m_left = true;
    hide();
    Q_EMIT left();
    deleteLater();
}

bool ModeratorsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return core::ModalOverlay::eventFilter(watched, event);
}

void ModeratorsScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
}

void ModeratorsScreen::changeEvent(QEvent* event)
{
    core::ModalOverlay::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

void ModeratorsScreen::rebuild()
{
    m_title->setText(m_t.tr("manage_moderators"));
    m_add->setText(QStringLiteral("+ ") + m_t.tr("add_moderator"));
    m_add->setEnabled(!m_state.colors.isEmpty());
    // The member-code card outlives the body: its field keeps the typed code.
    m_orange->hide();
    m_orange->setParent(m_panel);
    if (m_body) {
        m_bodyHolder->removeWidget(m_body);
        m_body->deleteLater();
    }
    m_body = new QWidget(m_panel);
    m_body->setObjectName(QStringLiteral("moderatorsBody"));
    auto* col = new QVBoxLayout(m_body);
    col->setContentsMargins(16, 8, 16, 8);
    if (m_state.loading) {
        col->addStretch(1);
        auto* spinner = new core::Spinner(32, m_body);
        spinner->setObjectName(QStringLiteral("moderatorsLoading"));
        col->addWidget(spinner, 0, Qt::AlignCenter);
        col->addStretch(1);
    } else if (m_state.error) {
        auto* error = new QLabel(*m_state.error, m_body);
        error->setObjectName(QStringLiteral("moderatorsError"));
        error->setTextFormat(Qt::PlainText);
        error->setWordWrap(true);
        error->setAlignment(Qt::AlignCenter);
        col->addWidget(error, 1);
    } else {
        if (m_state.pin.canSet()) {
            col->addWidget(new RolePinCard(m_state.pin, m_t, [this] { core::spawn(changeRolePin()); }, m_body));
            m_orange->setParent(m_body);
            m_orange->refresh();
            m_orange->show();
            col->addWidget(m_orange);
        }
        if (m_state.roles.isEmpty()) {
            auto* none = new QLabel(m_t.tr("no_moderators"), m_body);
            none->setObjectName(QStringLiteral("noModerators"));
            none->setTextFormat(Qt::PlainText);
            none->setAlignment(Qt::AlignCenter);
            col->addWidget(none, 1);
        } else {
            auto* scroll = new QScrollArea(m_body);
            scroll->setObjectName(QStringLiteral("moderatorsList"));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            auto* list = new QWidget(scroll);
            auto* rows = new QVBoxLayout(list);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(0);
            bool first = true;
            for (const RoomRole& role : m_state.roles) {
                if (!first) {
                    auto* divider = new QFrame(list);
                    divider->setFrameShape(QFrame::HLine);
                    divider->setFrameShadow(QFrame::Plain);
                    divider->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
                    rows->addWidget(divider);
                }
                first = false;
                RoleCard::Handlers handlers;
                const QString name = role.name();
                switch (role.actionKind()) {
                case RoomRole::Kind::memberCode:
                    handlers.remove = [this, name] { core::spawn(removeOrangeMember(name)); };
                    break;
                case RoomRole::Kind::royal:
                    handlers.remove = [this, name] { core::spawn(removeRoyalModerator(name)); };
                    break;
                case RoomRole::Kind::plain:
                    handlers.edit = [this, role] { openRoleEdit(role); };
                    handlers.remove = [this, name] { core::spawn(deleteRole(name)); };
                    break;
                }
                rows->addWidget(
                    new RoleCard(RoleCardModel::of(role, m_state.colors, m_state.pin, m_t), m_t, handlers, list));
            }
            rows->addStretch(1);
            scroll->setWidget(list);
            col->addWidget(scroll, 1);
        }
    }
    m_bodyHolder->addWidget(m_body, 1);
    // Shown now, not on the next turn of the event loop: whoever reads the page after a load
    // sees the new body.
    m_body->show();
}

QCoro::Task<> ModeratorsScreen::load()
{
    QPointer<ModeratorsScreen> self = this;
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    // The newest started load wins: an older one that ends later is dropped.
    const int seq = ++m_loadSeq;
    m_state.loading = true;
    m_state.error.reset();
    rebuild();
    auto rolesTask = RoleApi(api).roomRoles(roomId);
    auto colorsTask = chat::RoleColorsApi(api).roleColors();
    std::optional<QString> error;
    QList<RoomRole> roles;
    QList<room::RoleColorRow> colors;
    try {
        roles = co_await std::move(rolesTask);
    } catch (...) {
        error = core::currentExceptionText();
    }
    try {
        colors = co_await std::move(colorsTask);
    } catch (...) {
        if (!error)
            error = core::currentExceptionText();
    }
    RolePinState pin;
    if (!error) {
        try {
            pin = co_await RoleApi(api).rolePinState(roomId);
        } catch (...) {
            pin = RolePinState{};
        }
    }
    if (!self || !self->shown() || seq != m_loadSeq)
        co_return;
    if (error) {
        m_state.error = error;
    } else {
        m_state.roles = std::move(roles);
        m_state.colors = RoleColorChoices(std::move(colors));
        m_state.pin = std::move(pin);
    }
    m_state.loading = false;
    rebuild();
    Q_EMIT loaded();
}

void ModeratorsScreen::showRoleError(const ModerationAnswer& answer)
{
    if (!shown())
        return;
    core::showMessageDialog(this, m_t.serverError(answer.refusal().value_or(QVariant())), m_language);
}

QCoro::Task<> ModeratorsScreen::runRoleAction(Action action)
{
    QPointer<ModeratorsScreen> self = this;
    try {
        const ModerationAnswer answer = co_await action();
        // The one rule of success: a 2xx with "ok" true. A 500 {} is a failure all the same.
        if (!answer.succeeded() && self && self->shown())
            core::showMessageDialog(this, RolePinRules::reasonWithAttempts(answer, m_t), m_language);
    } catch (...) {
        if (self && self->shown())
            core::showMessageDialog(this, core::currentExceptionText(), m_language);
        co_return;
    }
    if (self && self->shown())
        co_await load();
}

QCoro::Task<> ModeratorsScreen::guardWithRolePin(QString label, PinAction action)
{
    QPointer<ModeratorsScreen> self = this;
    switch (m_state.pin.guard()) {
    case RolePinState::Guard::runWithoutPin: {
        Action run = [action] { return action(std::nullopt); };
        co_await runRoleAction(std::move(run));
        co_return;
    }
    case RolePinState::Guard::askPin: {
        const std::optional<QString> pin = co_await RolePinEntryDialog::ask(this, label, m_language);
        if (!pin || !self || !self->shown())
            co_return;
        const QString given = *pin;
        Action run = [action, given] { return action(given); };
        co_await runRoleAction(std::move(run));
        co_return;
    }
    case RolePinState::Guard::refuse:
        core::showMessageDialog(this, m_t.tr(m_state.pin.refusalKey()), m_language);
        co_return;
    }
}

QCoro::Task<> ModeratorsScreen::deleteRole(QString name)
{
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    PinAction action = [&api, roomId, name](std::optional<QString> pin) {
        return RoleApi(api).deleteRole(roomId, name, std::move(pin));
    };
    co_await guardWithRolePin(name, std::move(action));
}

QCoro::Task<> ModeratorsScreen::removeRoyalModerator(QString name)
{
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    PinAction action = [&api, roomId, name](std::optional<QString> pin) {
        return RoleApi(api).addRoyalModerator(roomId, name, std::nullopt, std::nullopt, std::move(pin));
    };
    co_await guardWithRolePin(name, std::move(action));
}

QCoro::Task<> ModeratorsScreen::removeOrangeMember(QString name)
{
    QPointer<ModeratorsScreen> self = this;
    const bool yes =
        co_await RoleConfirmDialog::ask(this, "orange_remove", "orange_remove_confirm", "orange_remove", m_language);
    if (!yes || !self || !self->shown())
        co_return;
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    PinAction action = [&api, roomId, name](std::optional<QString> pin) {
        return RoleApi(api).removeOrange(roomId, name, std::move(pin));
    };
    co_await guardWithRolePin(name, std::move(action));
}

QCoro::Task<> ModeratorsScreen::changeRolePin()
{
    QPointer<ModeratorsScreen> self = this;
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    const std::optional<RolePinChange> change =
        co_await RolePinDialog::ask(this, m_state.pin.isSet(), m_state.pin.needsOld(), m_language);
    if (!change || !self || !self->shown())
        co_return;
    try {
        const ModerationAnswer answer = co_await RoleApi(api).setRolePin(roomId, change->newPin, change->oldPin);
        if (!self || !self->shown())
            co_return;
        if (answer.succeeded())
            core::showMessageDialog(this, m_t.tr("role_pin_saved"), m_language, {}, false, std::nullopt, 2);
        else
            core::showMessageDialog(this, RolePinRules::reasonWithAttempts(answer, m_t), m_language);
        co_await load();
    } catch (...) {
        if (self && self->shown())
            core::showMessageDialog(this, core::currentExceptionText(), m_language);
    }
}

QCoro::Task<> ModeratorsScreen::saveRole(QString startName, nlohmann::ordered_json changes)
{
    QPointer<ModeratorsScreen> self = this;
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    try {
        auto update = RoleApi(api).updateRole(roomId, startName, changes);
        const ModerationAnswer answer = co_await std::move(update);
        if (!answer.succeeded() && self)
            showRoleError(answer);
    } catch (...) {
        if (self && self->shown())
            core::showMessageDialog(this, core::currentExceptionText(), m_language);
    }
    if (self && self->shown())
        co_await load();
}

QCoro::Task<> ModeratorsScreen::createModerator(QString name, QString password, QString colorKey,
                                                QStringList permissions, bool deviceLock)
{
    QPointer<ModeratorsScreen> self = this;
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    try {
        const ModerationAnswer created = co_await RoleApi(api).createRole(roomId, name, password, colorKey, permissions);
        if (!created.succeeded()) {
            // A failed create sends no device lock.
            if (self)
                showRoleError(created);
            if (self && self->shown())
                co_await load();
            co_return;
        }
        if (deviceLock) {
            nlohmann::ordered_json lock;
            lock["deviceLockEnabled"] = true;
            const ModerationAnswer locked = co_await RoleApi(api).updateRole(roomId, name, lock);
            if (!locked.succeeded() && self)
                showRoleError(locked);
        }
    } catch (...) {
        if (self && self->shown())
            core::showMessageDialog(this, core::currentExceptionText(), m_language);
    }
    if (self && self->shown())
        co_await load();
}

QCoro::Task<> ModeratorsScreen::grantRoyalModerator(QString name, QString colorKey, QStringList permissions)
{
    QPointer<ModeratorsScreen> self = this;
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    try {
        const std::optional<QString> color = colorKey;
        const std::optional<QStringList> keys = permissions;
        const std::optional<QString> noPin;
        const ModerationAnswer answer = co_await RoleApi(api).addRoyalModerator(roomId, name, color, keys, noPin);
        if (!answer.succeeded() && self)
            showRoleError(answer);
    } catch (...) {
        if (self && self->shown())
            core::showMessageDialog(this, core::currentExceptionText(), m_language);
    }
    if (self && self->shown())
        co_await load();
}

void ModeratorsScreen::openAddModerator()
{
    if (assignableRoleColors().isEmpty())
        return;
    auto* sheet = new AddModeratorSheet(*this);
    core::OverlaySheet::showOver(this, sheet, core::OverlaySheet::Placement::bottom);
}

void ModeratorsScreen::openRoleEdit(const RoomRole& role)
{
    auto* sheet = new RoleEditSheet(*this, role);
    core::OverlaySheet::showOver(this, sheet, core::OverlaySheet::Placement::bottom);
}

}  // namespace kv::admin
