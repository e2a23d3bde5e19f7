#pragma once

#include "core/ui/Page.h"
#include "lobby/LobbyContext.h"

namespace kv::core {
class HomeBottomBar;
}

namespace kv::lobby {

class LobbyHeader;

// The lobby's page ("/home"): the header, the selected tab's body and the bottom tab bar.
// Each change of tab builds the new tab's body afresh.
class HomeScreen final : public core::Page {
    Q_OBJECT
public:
    explicit HomeScreen(LobbyContext context, QWidget* parent = nullptr);

    [[nodiscard]] int shownTab() const { return m_shownTab; }
    [[nodiscard]] QWidget* tabBody() const { return m_body; }
    [[nodiscard]] LobbyHeader& header() const { return *m_header; }
    [[nodiscard]] core::HomeBottomBar& bottomBar() const { return *m_bar; }
    [[nodiscard]] LobbyContext& context() { return m_ctx; }

protected:
    void retranslate(const core::Translator& t) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTab(int index);
    [[nodiscard]] bool dark() const;

    LobbyContext m_ctx;
    LobbyHeader* m_header;
    QWidget* m_body = nullptr;
    core::HomeBottomBar* m_bar;
    int m_shownTab = -1;
};

}  // namespace kv::lobby
