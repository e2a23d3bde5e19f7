#pragma once

#include "core/i18n/Translator.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// A room or camera report: the reason dialog, the report call, then "report_sent" or
// "report_failed" while the page is still shown. A dismissed dialog sends and shows nothing.
// It never fails its caller.
class ReportFlow final : public QObject {
    Q_OBJECT
public:
    struct Target {
        QString roomId;
        QString kind;  // "room" or "camera"
        std::optional<QString> userId;
    };

    static QCoro::Task<> run(QWidget* window, core::ApiClient& api, Target target, core::Translator t,
                             std::function<bool()> stillShown);

Q_SIGNALS:
    void answered();

private:
    bool m_done = false;
    std::optional<QString> m_reason;
};

}  // namespace kv::admin
