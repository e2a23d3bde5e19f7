#pragma once

#include "core/ui/OverlaySheet.h"
#include "admin/ViewIpInfo.h"
#include "core/i18n/CoreEnums.h"
#include "core/i18n/Translator.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace kv::admin {

class MemberActionHost;

// A member's address as the server knows it: the IP as selectable text (or "ip_unavailable"),
// its flag and country under it, "copy" (only with an IP) and "ok".
class ViewIpDialog final : public QWidget {
    Q_OBJECT
public:
    static ViewIpDialog* open(QWidget* window, ViewIpInfo info, const core::Translator& t, core::AppLang language);

    // The view-IP flow: asks the server, then shows this dialog, or the failure, while the
    // room page is still shown. Never raises.
    static QCoro::Task<> run(MemberActionHost& host, QString targetUid);

    [[nodiscard]] const ViewIpInfo& info() const { return m_info; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* ipLabel() const { return m_ip; }
    [[nodiscard]] QLabel* flagLabel() const { return m_flag; }
    [[nodiscard]] QLabel* countryLabel() const { return m_country; }
    [[nodiscard]] QPushButton* copyButton() const { return m_copy; }
    [[nodiscard]] QPushButton* okButton() const { return m_ok; }
    void copy();
    void close();

private:
    ViewIpDialog(ViewIpInfo info, const core::Translator& t, core::AppLang language);

    ViewIpInfo m_info;
    core::Translator m_t;
    core::AppLang m_language;
    QPointer<core::OverlaySheet> m_sheet;
    QPointer<QWidget> m_window;
    QLabel* m_title = nullptr;
    QLabel* m_ip = nullptr;
    QLabel* m_flag = nullptr;
    QLabel* m_country = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace kv::admin
