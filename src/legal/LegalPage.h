#pragma once

#include "core/ui/Page.h"
#include "legal/LegalSection.h"
#include "legal/LegalSource.h"

#include <QJsonObject>

#include <optional>

class QLabel;
class QScrollArea;

namespace kv::core {
class HeaderBackButton;
class ScrollPane;
}  // namespace kv::core
class QToolButton;

namespace kv::core {
class Router;
}

namespace kv::legal {

// About, FAQ, privacy and terms: the server's text when it has one for the language, else
// the built-in text; rebuilt when the answer arrives and when the language changes.
class LegalPage final : public core::Page {
    Q_OBJECT
public:
    enum class Kind { about, faq, privacy, terms };

    LegalPage(Kind kind, const core::AppSettingsNotifier& settings, core::Router* router, LegalSource source,
              QWidget* parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] QString titleText() const;
    // What the body shows now, for tests: section titles and paragraphs (or questions and answers).
    [[nodiscard]] QStringList shownTexts() const;
    [[nodiscard]] QString shownDate() const { return m_shownDate; }
    [[nodiscard]] bool showsServerText() const { return m_showsServerText; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    [[nodiscard]] static QString slugOf(Kind kind);
    [[nodiscard]] static const char* titleKeyOf(Kind kind);
    [[nodiscard]] QWidget* backButton() const;

Q_SIGNALS:
    void bodyRebuilt();
    // The fetch of this page ended, with a document or without.
    void loadFinished(bool gotDocument);

protected:
    void retranslate(const core::Translator& t) override;

private:
    QCoro::Task<> load();
    void rebuild();
    QWidget* buildSections(const std::vector<LegalSection>& sections, const core::Translator& t);
    QWidget* buildAbout(const std::vector<LegalSection>& sections);
    QWidget* buildFaq(const std::vector<FaqItem>& items);

    Kind m_kind;
    core::Router* m_router;
    LegalSource m_source;
    std::optional<QJsonObject> m_document;
    QLabel* m_title;
    core::HeaderBackButton* m_back;
    core::ScrollPane* m_scroll;
    QStringList m_shown;
    QString m_shownDate;
    bool m_showsServerText = false;
    bool m_loaded = false;
};

}  // namespace kv::legal
