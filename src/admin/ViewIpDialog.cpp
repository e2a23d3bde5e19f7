/*
 * Asks the server for a member's address and shows the outcome in a centred sheet over the room's
 * window. run() makes the call, checks that the page is still shown, and passes a good answer to
 * open(), which builds the dialog and puts it into a sheet; a failure becomes a message dialog
 * instead. copy() and close() both end the dialog through that sheet.
 */
#include "admin/ViewIpDialog.h"

#include "admin/MemberActionHost.h"
#include "admin/ModerationApi.h"
#include "admin/SheetRows.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/OverlaySheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <variant>

namespace kv::admin {

// The translator is copied into m_t, so the dialog can outlive the caller's one, such as the local
// in run(). Without an address the flag, country and copy members stay null, and so do their
// getters.
ViewIpDialog::ViewIpDialog(ViewIpInfo info, const core::Translator& t, core::AppLang language)
    : m_info(std::move(info)), m_t(t), m_language(language)
{
    setObjectName(QStringLiteral("viewIpDialog"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 12);
    QString title = t.tr("view_ip");
    if (!m_info.name.isEmpty())
        title += QStringLiteral(" — ") + m_info.name;
    m_title = plainLabel(QStringLiteral("🌐 ") + title, 16, 700, this);
    col->addWidget(m_title);
    const bool present = m_info.hasIp();
    m_ip = plainLabel(present ? *m_info.ip : t.tr("ip_unavailable"), 16, 600, this);
    m_ip->setObjectName(QStringLiteral("ipText"));
    if (present)
        m_ip->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    col->addWidget(m_ip);
    if (present) {
        auto* row = new QHBoxLayout;
        // A missing flag and an empty one are treated alike, as is the country below, so the row
        // has no blank half.
        const QString flag = m_info.flag && !m_info.flag->isEmpty() ? *m_info.flag : QStringLiteral("🏳️");
        m_flag = plainLabel(flag, 22, 400, this);
        m_flag->setWordWrap(false);
        const QString country =
            m_info.country && !m_info.country->isEmpty() ? *m_info.country : t.tr("ip_country_unknown");
        m_country = plainLabel(country, 14, 600, this);
        row->addWidget(m_flag);
        row->addWidget(m_country, 1);
        col->addLayout(row);
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    if (present) {
        m_copy = new QPushButton(t.tr("copy"), this);
        m_copy->setObjectName(QStringLiteral("ipCopy"));
        actions->addWidget(m_copy);
        connect(m_copy, &QPushButton::clicked, this, &ViewIpDialog::copy);
    }
    m_ok = new QPushButton(t.tr("ok"), this);
    actions->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &ViewIpDialog::close);
    col->addLayout(actions);
}

// The sheet exists only after the dialog has been built, so m_sheet is set last; until then
// close() does nothing. A null result means no sheet was shown.
ViewIpDialog* ViewIpDialog::open(QWidget* window, ViewIpInfo info, const core::Translator& t, core::AppLang language)
{
    auto* dialog = new ViewIpDialog(std::move(info), t, language);
    dialog->m_window = window;
    auto* sheet = core::OverlaySheet::showOver(window, dialog, core::OverlaySheet::Placement::center);
    if (!sheet)
        return nullptr;
    dialog->m_sheet = sheet;
    return dialog;
}

void ViewIpDialog::copy()
{
    // copy() is public and can be called without the button, so the address is checked before it
    // is dereferenced.
    if (!m_info.hasIp())
        return;
    QGuiApplication::clipboard()->setText(*m_info.ip);
    // Taken before close(), so that the message afterwards needs no member of this dialog. If the
    // window is gone the message is skipped, but the clipboard keeps the address.
    const QPointer<QWidget> window = m_window;
    const QString copied = m_t.tr("copied");
    const core::AppLang language = m_language;
    close();
    if (window)
        core::showMessageDialog(window, copied, language);
}

// Hides QWidget::close(), which is not virtual: a call through a QWidget pointer would not reach
// the sheet.
void ViewIpDialog::close()
{
    if (m_sheet)
        m_sheet->closeSheet();
}

QCoro::Task<> ViewIpDialog::run(MemberActionHost& host, QString targetUid)
{
    // The host may be destroyed while the call is awaited; the reference cannot tell, the guard
    // can.
    QPointer<QObject> guard(host.hostObject());
    core::ApiClient& api = host.hostApi();
    const QString roomId = host.hostRoomId();
    std::optional<ModerationAnswer> answer;
    QString raised;
    try {
        answer = co_await ModerationApi(api).viewIp(roomId, targetUid);
    } catch (...) {
        // Only the text is kept here, so that a failure passes the same check of the page as an
        // answer does.
        raised = core::currentExceptionText();
    }
    // The guard comes first: hostShown() may be called only on a living host.
    if (!guard || !host.hostShown())
        co_return;
    const core::Translator t = host.hostTranslator();
    QWidget* window = host.hostWindow();
    if (!answer) {
        core::showMessageDialog(window, raised, host.hostLanguage());
        co_return;
    }
    auto read = ViewIpInfo::read(*answer);
    if (auto* info = std::get_if<ViewIpInfo>(&read)) {
        open(window, std::move(*info), t, host.hostLanguage());
        co_return;
    }
    // The raw reason, never passed through the reason table.
    core::showMessageDialog(window, t.tr("action_failed") + QStringLiteral(": ") + std::get<QString>(read),
                            host.hostLanguage());
}

}  // namespace kv::admin
