#pragma once

#include "core/settings/AppSettings.h"
#include "core/ui/Page.h"

#include <QColor>

#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;
class QToolButton;

namespace kv::core {
class AppSettingsNotifier;
class HeaderBackButton;
class HomeBottomBar;
class HomeTab;
class Router;
}  // namespace kv::core

namespace kv::settings {

class SettingsSection;

// The app settings: theme, chat text colour and size, private messages, sounds and
// language. Every change is applied and saved at once; there is no save button.
class SettingsScreen final : public core::Page {
    Q_OBJECT
public:
    static constexpr int kLanguageRowPixels = 15;
    static constexpr int kLanguageRowHeight = 32;

    SettingsScreen(core::AppSettingsNotifier& settings, core::Router& router, core::HomeTab& homeTab,
                   bool showHomeBar, QWidget* parent = nullptr);

    // The 32 fixed chat text colours, in the order shown.
    [[nodiscard]] static const std::vector<QColor>& fontColors();

    // Controls by their title key ("set_dark_mode", "set_room_music", ...), for tests.
    [[nodiscard]] QCheckBox* switchFor(const QString& titleKey) const;
    [[nodiscard]] QRadioButton* policyOption(core::PrivatePolicy p) const;
    [[nodiscard]] QRadioButton* languageOption(core::AppLang l) const;
    [[nodiscard]] QSlider* fontSizeSlider() const { return m_slider; }
    [[nodiscard]] QLabel* fontSizeValue() const { return m_sliderValue; }
    [[nodiscard]] QLabel* fontPreview() const { return m_preview; }
    [[nodiscard]] QToolButton* fontColorTile() const { return m_colorTile; }
    [[nodiscard]] core::HomeBottomBar* bottomBar() const { return m_bar; }
    // Shown while the page stands over another one.
    [[nodiscard]] core::HeaderBackButton* backButton() const { return m_back; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QStringList sectionTitles() const;

    // Opens the colour sheet over the page; the returned widget is the sheet.
    QWidget* showFontColorPicker();

protected:
    void retranslate(const core::Translator& t) override;
    void showEvent(QShowEvent* event) override;

private:
    void store(const std::function<core::AppSettings(core::AppSettings)>& change);
    void refresh(const core::AppSettings& s);
    void paintColorTile();

    core::AppSettingsNotifier& m_settings;
    core::Router& m_router;
    core::HomeTab& m_homeTab;
    bool m_showHomeBar;
    QLabel* m_title;
    core::HeaderBackButton* m_back;
    std::vector<SettingsSection*> m_sections;
    std::vector<std::pair<QString, QCheckBox*>> m_switches;
    std::vector<std::pair<QString, QLabel*>> m_hints;
    std::vector<std::pair<core::PrivatePolicy, QRadioButton*>> m_policies;
    std::vector<std::pair<core::AppLang, QRadioButton*>> m_langs;
    QLabel* m_sizeTitle;
    QLabel* m_sizeHint;
    QLabel* m_preview;
    QSlider* m_slider;
    QLabel* m_sliderValue;
    QToolButton* m_colorTile;
    QLabel* m_colorTitle;
    QLabel* m_colorHint;
    core::HomeBottomBar* m_bar = nullptr;
};

}  // namespace kv::settings
