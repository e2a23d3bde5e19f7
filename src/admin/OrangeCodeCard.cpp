#include "admin/OrangeCodeCard.h"

#include "admin/ModeratorsScreen.h"
#include "admin/RoleApi.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::admin {

OrangeCodeCard::OrangeCodeCard(ModeratorsScreen& screen, QWidget* parent) : QWidget(parent), m_screen(&screen)
{
    setObjectName(QStringLiteral("orangeCodeCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 12, 12, 12);
    m_header = new QLabel(this);
    m_header->setTextFormat(Qt::PlainText);
    m_header->setStyleSheet(QStringLiteral("font-weight:700;"));
    col->addWidget(m_header);
    auto* row = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("orangeCodeField"));
    m_field->setInputMethodHints(Qt::ImhPreferUppercase);
    row->addWidget(m_field, 1);
    m_lookup = new QPushButton(this);
    m_lookup->setObjectName(QStringLiteral("orangeLookup"));
    auto* busyRow = new QHBoxLayout(m_lookup);
    busyRow->setContentsMargins(0, 0, 0, 0);
    m_spinner = new core::Spinner(16, m_lookup);
    m_spinner->hide();
    busyRow->addWidget(m_spinner, 0, Qt::AlignCenter);
    row->addWidget(m_lookup);
    col->addLayout(row);

    m_answerRow = new QWidget(this);
    m_answerRow->setObjectName(QStringLiteral("orangeAnswer"));
    auto* answer = new QHBoxLayout(m_answerRow);
    answer->setContentsMargins(0, 8, 0, 0);
    auto* badge = new QLabel(QStringLiteral("👑"), m_answerRow);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(28, 28);
    badge->setStyleSheet(QStringLiteral("background:#FF9800;border-radius:14px;"));
    answer->addWidget(badge);
    auto* texts = new QVBoxLayout;
    m_name = new QLabel(m_answerRow);
    m_name->setObjectName(QStringLiteral("orangeAnswerName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setStyleSheet(QStringLiteral("font-weight:700;"));
    m_status = new QLabel(m_answerRow);
    m_status->setObjectName(QStringLiteral("orangeAnswerStatus"));
    m_status->setTextFormat(Qt::PlainText);
    texts->addWidget(m_name);
    texts->addWidget(m_status);
    answer->addLayout(texts, 1);
    m_adopt = new QPushButton(m_answerRow);
    m_adopt->setObjectName(QStringLiteral("orangeAdopt"));
    m_adopt->setStyleSheet(QStringLiteral("background:#FF9800;color:white;border-radius:6px;padding:6px 12px;"));
    answer->addWidget(m_adopt);
    col->addWidget(m_answerRow);

    connect(m_field, &QLineEdit::textChanged, this, [this] {
        if (m_screen && m_screen->state().lookup) {
            m_screen->mutableState().lookup.reset();
            refresh();
        }
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { core::spawn(lookup()); });
    connect(m_lookup, &QPushButton::clicked, this, [this] { core::spawn(lookup()); });
    connect(m_adopt, &QPushButton::clicked, this, [this] { core::spawn(adopt()); });
    retranslate();
}

void OrangeCodeCard::retranslate()
{
    if (!m_screen)
        return;
    const core::Translator& t = m_screen->translator();
    m_header->setText(QStringLiteral("🟠 ") + t.tr("orange_by_code"));
    m_field->setPlaceholderText(t.tr("orange_code_hint"));
    m_adopt->setText(t.tr("orange_add_to_room"));
    refresh();
}

void OrangeCodeCard::refresh()
{
    if (!m_screen)
        return;
    const ModeratorsScreenState& s = m_screen->state();
    const core::Translator& t = m_screen->translator();
    m_lookup->setEnabled(!s.lookupBusy);
    m_lookup->setText(s.lookupBusy ? QString() : t.tr("orange_lookup"));
    m_spinner->setVisible(s.lookupBusy);
    m_answerRow->setVisible(s.lookup.has_value());
    if (!s.lookup)
        return;
    m_name->setText(s.lookup->name().value_or(QString()));
    if (s.lookup->isFree()) {
        m_status->setText(t.tr("orange_free"));
        m_status->setStyleSheet(QStringLiteral("color:#388E3C;"));
    } else {
        QString line = t.tr("orange_in_room");
        if (const auto room = s.lookup->roomName())
            line += QStringLiteral(" · ") + *room;
        m_status->setText(line);
        m_status->setStyleSheet(QStringLiteral("color:#D32F2F;"));
    }
    m_adopt->setVisible(s.lookup->isFree());
}

QCoro::Task<> OrangeCodeCard::lookup()
{
    QPointer<ModeratorsScreen> screen = m_screen;
    QPointer<OrangeCodeCard> self = this;
    if (!screen)
        co_return;
    const QString code = m_field->text().trimmed();
    if (code.isEmpty())
        co_return;
    screen->mutableState().lookupBusy = true;
    screen->mutableState().lookup.reset();
    refresh();
    core::ApiClient& api = screen->api();
    const QString roomId = screen->roomId();
    try {
        const OrangeLookupAnswer answer = co_await RoleApi(api).lookupOrange(roomId, code);
        if (!screen || !screen->shown())
            co_return;
        if (answer.ok()) {
            screen->mutableState().lookup = answer;
        } else {
            const core::Translator& t = screen->translator();
            const QString text = answer.isUnknownCode() ? t.tr("err_orange_code_not_found")
                                                        : t.serverError(answer.map.value(QLatin1String("reason")).toVariant());
            core::showMessageDialog(screen, text, screen->language());
        }
    } catch (...) {
        if (screen && screen->shown())
            core::showMessageDialog(screen, core::currentExceptionText(), screen->language());
    }
    if (screen && screen->shown()) {
        screen->mutableState().lookupBusy = false;
        if (self)
            refresh();
    }
}

QCoro::Task<> OrangeCodeCard::adopt()
{
    QPointer<ModeratorsScreen> screen = m_screen;
    QPointer<OrangeCodeCard> self = this;
    if (!screen)
        co_return;
    const QString code = m_field->text().trimmed();
    core::ApiClient& api = screen->api();
    const QString roomId = screen->roomId();
    ModeratorsScreen::Action action = [&api, roomId, code]() { return RoleApi(api).adoptOrange(roomId, code); };
    co_await screen->runRoleAction(std::move(action));
    if (!screen || !screen->shown() || !self)
        co_return;
    const auto& lookupAnswer = screen->state().lookup;
    const std::optional<QString> name = lookupAnswer ? lookupAnswer->name() : std::nullopt;
    if (!name)
        co_return;
    const auto& roles = screen->state().roles;
    const bool found = std::any_of(roles.begin(), roles.end(), [&](const RoomRole& r) { return r.name() == *name; });
    if (!found)
        co_return;
    m_field->clear();
    screen->mutableState().lookup.reset();
    refresh();
    core::showMessageDialog(screen, screen->translator().tr("orange_added"), screen->language(), {}, false);
}

}  // namespace kv::admin
