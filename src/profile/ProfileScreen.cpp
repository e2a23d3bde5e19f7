#include "profile/ProfileScreen.h"

#include "core/api/ApiClient.h"
#include "core/async/Spawn.h"
#include "core/ui/Snackbar.h"
#include "cosmetics/CosmeticsApi.h"
#include "cosmetics/FramedAvatar.h"
#include "cosmetics/pickers/CardDesignPicker.h"
#include "cosmetics/pickers/EntryEffectPicker.h"
#include "cosmetics/pickers/FramePicker.h"
#include "room/RoomSessionController.h"

#include <QAction>
#include <qcoro/qcorosignal.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::profile {

using cosmetics::CosmeticsApi;

namespace {
const QString kNone = QStringLiteral("__none__");

std::optional<QString> textOf(const QVariantMap& m, const QString& key)
{
    const QVariant v = m.value(key);
    return v.typeId() == QMetaType::QString ? std::optional<QString>(v.toString()) : std::nullopt;
}
}  // namespace

ProfileScreen::ProfileScreen(Services services, Params params, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_params(std::move(params))
{
    setObjectName(QStringLiteral("ProfileScreen"));
    const core::Translator& t = m_services.translator;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto* head = new QHBoxLayout;
    m_avatarSlot = new QWidget(this);
    m_avatarSlot->setFixedSize(96, 96);
    new QHBoxLayout(m_avatarSlot);
    m_avatarSlot->layout()->setContentsMargins(0, 0, 0, 0);
    head->addWidget(m_avatarSlot);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("profileName"));
    m_name->setTextFormat(Qt::PlainText);
    QFont f = m_name->font();
    f.setPixelSize(20);
    f.setBold(true);
    m_name->setFont(f);
    head->addWidget(m_name, 1);
    column->addLayout(head);
    if (m_params.isOwnProfile) {
        m_frameCard = new QPushButton(t.tr("choose_frame"), this);
        m_frameCard->setObjectName(QStringLiteral("choose_frame"));
        m_entryCard = new QPushButton(t.tr("royal_entry_effect"), this);
        m_entryCard->setObjectName(QStringLiteral("royal_entry_effect"));
        m_menu = new QToolButton(this);
        m_menu->setObjectName(QStringLiteral("profileMenu"));
        m_menu->setText(QStringLiteral("⋮"));
        m_menu->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(m_menu);
        QAction* card = menu->addAction(t.tr("pick_your_card"));
        card->setObjectName(QStringLiteral("card"));
        QAction* toggle = menu->addAction(t.tr("royal_entry_effect"));
        toggle->setObjectName(QStringLiteral("entry_toggle"));
        toggle->setCheckable(true);
        m_menu->setMenu(menu);
        column->addWidget(m_frameCard);
        column->addWidget(m_entryCard);
        column->addWidget(m_menu, 0, Qt::AlignRight);
        connect(m_frameCard, &QPushButton::clicked, this, [this] { core::spawn(chooseFrame()); });
        connect(m_entryCard, &QPushButton::clicked, this, [this] { core::spawn(chooseRoyalEntry()); });
        connect(card, &QAction::triggered, this, [this] { core::spawn(chooseCardDesign()); });
        connect(toggle, &QAction::triggered, this, [this](bool on) { core::spawn(toggleEntryEffect(on)); });
    }
    column->addStretch(1);
}

ProfileScreen::~ProfileScreen()
{
    *m_alive = false;
}

QCoro::Task<> ProfileScreen::load()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    std::optional<QString> visitor;
    if (!m_params.isOwnProfile)
        visitor = m_params.viewerName;
    QString uid = m_params.userId;
    std::optional<QVariantMap> record;
    try {
        record = co_await CosmeticsApi(api).getProfile(std::move(uid), std::move(visitor));
    } catch (...) {
    }
    if (!*alive)
        co_return;
    m_profile = record.value_or(QVariantMap());
    m_loaded = record.has_value();
    showProfile();
}

void ProfileScreen::showProfile()
{
    m_name->setText(m_profile.value(QStringLiteral("name")).toString());
    if (m_menu) {
        if (QAction* toggle = m_menu->menu()->findChild<QAction*>(QStringLiteral("entry_toggle")))
            toggle->setChecked(m_profile.value(QStringLiteral("entryEffect")) != QVariant(false));
    }
    if (!m_services.pictures)
        return;
    delete m_avatar;
    m_avatar = nullptr;
    const QString avatarUrl = textOf(m_profile, QStringLiteral("avatarUrl")).value_or(QString());
    const QString slug = textOf(m_profile, QStringLiteral("activeFrame")).value_or(QString());
    if (m_services.frames)
        m_avatar = new cosmetics::FramedAvatar(*m_services.pictures, avatarUrl, std::nullopt, 40, *m_services.frames,
                                               slug, true, false, m_avatarSlot);
    else
        m_avatar = new cosmetics::FramedAvatar(*m_services.pictures, avatarUrl, std::nullopt, 40, std::nullopt, true,
                                               false, m_avatarSlot);
    m_avatar->setObjectName(QStringLiteral("profileAvatar"));
    m_avatarSlot->layout()->addWidget(m_avatar);
}

QCoro::Task<std::optional<QString>> ProfileScreen::ask(cosmetics::PickerSheet* picker)
{
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    connect(picker, &cosmetics::PickerSheet::finished, this,
            [answer](std::optional<QString> value) { *answer = std::move(value); });
    QPointer<cosmetics::PickerSheet> guard(picker);
    m_picker = picker;
    if (!picker->open(this) || !guard)
        co_return std::nullopt;
    if (!answer->has_value())
        co_await qCoro(picker, &cosmetics::PickerSheet::finished);
    co_return answer->value_or(std::nullopt);
}

QCoro::Task<> ProfileScreen::chooseFrame()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    const core::RoyalFrameMap frames = m_services.frames ? m_services.frames->value() : core::RoyalFrameMap();
    auto* picker = new cosmetics::FramePicker(frames, textOf(m_profile, QStringLiteral("activeFrame")),
                                              m_services.translator, m_services.pictures,
                                              textOf(m_profile, QStringLiteral("avatarUrl")).value_or(QString()));
    std::optional<QString> chosen = co_await ask(picker);
    if (!*alive || !chosen)
        co_return;
    const QString slug = *chosen == kNone ? QString() : *chosen;
    setBusy(true);
    try {
        const QJsonObject answer = co_await CosmeticsApi(api).setFrame(slug);
        if (!*alive)
            co_return;
        if (CosmeticsApi::succeeded(answer)) {
            m_profile.insert(QStringLiteral("activeFrame"), slug.isEmpty() ? QVariant() : QVariant(slug));
            showProfile();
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

QCoro::Task<> ProfileScreen::chooseCardDesign()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    auto* picker = new cosmetics::CardDesignPicker(textOf(m_profile, QStringLiteral("cardDesign")),
                                                   m_services.translator);
    std::optional<QString> chosen = co_await ask(picker);
    if (!*alive || !chosen)
        co_return;
    const QString key = chosen->isEmpty() ? QStringLiteral("royal-noir") : *chosen;
    setBusy(true);
    try {
        const QJsonObject answer = co_await CosmeticsApi(api).setCardDesign(key);
        if (!*alive)
            co_return;
        if (CosmeticsApi::succeeded(answer)) {
            m_profile.insert(QStringLiteral("cardDesign"), key);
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
    if (entries.isEmpty()) {
        snack(m_services.translator.tr("entry_preview_failed"));
        co_return;
    }
    auto* picker = new cosmetics::EntryEffectPicker(entries, textOf(m_profile, QStringLiteral("entryId")),
                                                    m_services.translator, m_services.entryFiles,
                                                    m_services.entryPlayers);
    std::optional<QString> chosen = co_await ask(picker);
    if (!*alive || !chosen)
        co_return;
    const std::optional<QString> id = *chosen == kNone ? std::nullopt : chosen;
    setBusy(true);
    try {
        const QJsonObject answer = co_await CosmeticsApi(api).setRoyalEntry(id);
        if (!*alive)
            co_return;
        if (CosmeticsApi::succeeded(answer)) {
            m_profile.insert(QStringLiteral("entryId"), id ? QVariant(*id) : QVariant());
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
            m_profile.insert(QStringLiteral("entryEffect"), enabled);
        else
            failed(answer.value(QLatin1String("reason")).toString());
        showProfile();
    } catch (...) {
        if (!*alive)
            co_return;
        failed();
    }
    setBusy(false);
}

void ProfileScreen::setBusy(bool busy)
{
    m_busy = busy;
    for (QWidget* w : {static_cast<QWidget*>(m_frameCard), static_cast<QWidget*>(m_entryCard),
                       static_cast<QWidget*>(m_menu)})
        if (w)
            w->setEnabled(!busy);
}

void ProfileScreen::failed(const QString& reason)
{
    const QString text = m_services.translator.tr("action_failed");
    snack(reason.isEmpty() ? text : text + QStringLiteral(": ") + reason);
}

void ProfileScreen::snack(const QString& text)
{
    if (window())
        core::Snackbar::show(*window(), text);
}

}  // namespace kv::profile
