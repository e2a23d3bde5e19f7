#pragma once

#include "profile/ProfileContext.h"
#include "profile/ProfileVisitor.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace kv::core {
class Spinner;
}

namespace kv::profile {

// Who visited my profile: a name and a date per row, thin lines between; "no_visitors" when none.
class VisitorsScreen final : public QWidget {
    Q_OBJECT
public:
    VisitorsScreen(const ProfileContext& context, std::function<void()> onBack, QWidget* parent = nullptr);
    ~VisitorsScreen() override;

    QCoro::Task<> load();
    [[nodiscard]] const QList<ProfileVisitor>& visitors() const { return m_visitors; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }

private:
    ProfileContext m_context;
    QList<ProfileVisitor> m_visitors;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_empty = nullptr;
    core::Spinner* m_spinner = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
