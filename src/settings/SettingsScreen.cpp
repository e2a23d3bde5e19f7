/*
 * Builds the settings page and keeps its controls in step with the current settings record. A
 * user's change goes through store(), which hands an altered copy of the record to the notifier;
 * the notifier's changed signal then runs refresh(), which writes the record back into the
 * controls with their signals blocked. Texts are set apart from values, in retranslate(), which
 * refresh() calls last. The constructor fills lists that pair keys or enum values with widgets,
 * and the other methods find their controls through them, so the first refresh() has to wait until
 * everything is built.
 */
#include "settings/SettingsScreen.h"

#include "core/ui/HeaderBackButton.h"
#include "core/ui/ScrollPane.h"
#include "core/ui/SharedWidgetMetrics.h"

#include "core/settings/AppSettingsNotifier.h"
#include "core/feeds/ColorText.h"
#include "core/ui/HomeBottomBar.h"
#include "core/nav/HomeTabs.h"
#include "core/nav/Router.h"
#include "core/settings/StorageError.h"
#include "settings/FontColorSheet.h"
#include "settings/SettingsSection.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kv::settings {

using core::AppLang;
using core::AppSettings;
using core::PrivatePolicy;

namespace {

// Plain text format keeps markup characters in a text from being rendered. With 0 points the label
// keeps its default size, and without bold as well its font is left untouched.
QLabel* textLabel(QWidget* parent, int points = 0, bool bold = false)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (points > 0 || bold) {
        QFont f = l->font();
        if (points > 0)
            f.setPointSize(points);
        f.setBold(bold);
        l->setFont(f);
    }
    return l;
}

// One row of the sound section. The key is both the title's translation key and the name by which
// refresh() finds the row again. The flag inverted has to act in both directions: disableMusic =
// true shows an empty box, and ticking that box stores false.
struct SoundSwitch {
    const char* key;
    bool AppSettings::*field;
    bool inverted;
};

// Sound rows in the order shown; "set_room_music" shows the opposite of disableMusic.
constexpr SoundSwitch kSoundSwitches[] = {
    {"set_snd_join_leave", &AppSettings::sndJoinLeave, false},
    {"set_snd_speaker", &AppSettings::sndSpeaker, false},
    {"set_snd_private", &AppSettings::sndPrivate, false},
    {"set_vib_private", &AppSettings::vibPrivate, false},
    {"set_snd_royal_entry", &AppSettings::sndRoyalEntry, false},
    {"set_snd_rocket", &AppSettings::sndRocket, false},
    {"set_entry_fx", &AppSettings::entryFx, false},
    {"set_room_music", &AppSettings::disableMusic, true},
};

}  // namespace

const std::vector<QColor>& SettingsScreen::fontColors()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order decides the place in the sheet: with the default swatch first, colour
    // 7 is swatch 8 and starts the second row.
    static const std::vector<QColor> colors = [] {
        const QRgb argb[] = {0xFF000000, 0xFF424242, 0xFF9E9E9E, 0xFFD32F2F, 0xFFE53935, 0xFFF4511E, 0xFFF57C00,
                             0xFFFF8F00, 0xFFFBC02D, 0xFFC0CA33, 0xFF7CB342, 0xFF43A047, 0xFF00897B, 0xFF00ACC1,
                             0xFF039BE5, 0xFF1E88E5, 0xFF3949AB, 0xFF5E35B1, 0xFF8E24AA, 0xFFD81B60, 0xFFEC407A,
                             0xFFAD1457, 0xFF6D4C41, 0xFF546E7A, 0xFF1565C0, 0xFF00695C, 0xFF2E7D32, 0xFF4E342E,
                             0xFFB71C1C, 0xFF880E4F, 0xFF4A148C, 0xFF311B92};
        std::vector<QColor> v;
        for (QRgb c : argb)
            v.push_back(QColor::fromRgba(c));
        return v;
    }();
    return colors;
}

SettingsScreen::SettingsScreen(core::AppSettingsNotifier& settings, core::Router& router, core::HomeTab& homeTab,
                               bool showHomeBar, QWidget* parent)
    : Page(settings, parent), m_settings(settings), m_router(router), m_homeTab(homeTab), m_showHomeBar(showHomeBar)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_title = textLabel(this, 16, true);
    m_title->setContentsMargins(16, 12, 16, 12);
    // Pushed over the home screen, the page has a way back: the header's back square.
    m_back = new core::HeaderBackButton([this] { m_router.pop(); }, this);
    m_back->setVisible(false);
    // Follows the router while the page exists; showEvent() repeats the test for each time the
    // page appears.
    connect(&m_router, &core::Router::changed, this, [this] { m_back->setVisible(m_router.depth() > 1); });
    auto* head = new QHBoxLayout;
    head->setContentsMargins(core::SharedWidgetMetrics::kBackInset, 0, 0, 0);
    head->setSpacing(0);
    head->addWidget(m_back);
    head->addWidget(m_title, 1);
    outer->addLayout(head);

    auto* scroll = new core::ScrollPane(this);
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(0, 8, 0, 8);
    scroll->setContent(body);
    outer->addWidget(scroll, 1);

    // Only the key is given here; the visible title comes from retranslate(). The accent is
    // written as 0xRRGGBB, and fromRgb() makes it opaque.
    auto section = [&](const char* key, QRgb accent) {
        auto* s = new SettingsSection(QString::fromLatin1(key), QColor::fromRgb(accent), body);
        m_sections.push_back(s);
        list->addWidget(s);
        return s;
    };
    // Adds a checkbox with a muted hint below it and registers both for later lookup. The hint's
    // key is derived from the title's: "set_snd_rocket" gives "set_snd_rocket_hint". A new row
    // also needs a case in refresh(), which knows "set_dark_mode" and the keys in kSoundSwitches;
    // with another key the box would store changes but not show the stored value.
    auto switchRow = [&](SettingsSection* s, const char* key, bool AppSettings::*field, bool inverted) {
        auto* row = new QWidget(s);
        auto* v = new QVBoxLayout(row);
        v->setContentsMargins(0, 4, 0, 4);
        v->setSpacing(0);
        auto* box = new QCheckBox(row);
        auto* hint = textLabel(row);
        hint->setProperty("role", QStringLiteral("muted"));
        v->addWidget(box);
        v->addWidget(hint);
        s->addRow(row);
        m_switches.emplace_back(QString::fromLatin1(key), box);
        m_hints.emplace_back(QString::fromLatin1(key) + QStringLiteral("_hint"), hint);
        // toggled also fires when code changes the box, which is why refresh() blocks signals. The
        // member pointer and the flag are copied, since they are locals of the constructor.
        connect(box, &QCheckBox::toggled, this, [this, field, inverted](bool on) {
            store([field, inverted, on](AppSettings s) {
                s.*field = inverted ? !on : on;
                return s;
            });
        });
    };

    auto* appearance = section("set_appearance", 0x7E57C2);
    switchRow(appearance, "set_dark_mode", &AppSettings::darkMode, false);

    auto* font = section("set_font", 0x26A69A);
    m_colorTile = new QToolButton(font);
    m_colorTile->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_colorTile->setAutoRaise(true);
    m_colorTile->setIconSize(QSize(26, 26));
    m_colorTitle = textLabel(font);
    m_colorHint = textLabel(font);
    m_colorHint->setProperty("role", QStringLiteral("muted"));
    {
        auto* row = new QWidget(font);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
        auto* texts = new QVBoxLayout;
        texts->addWidget(m_colorTitle);
        texts->addWidget(m_colorHint);
        h->addLayout(texts, 1);
        h->addWidget(m_colorTile);
        font->addRow(row);
        connect(m_colorTile, &QToolButton::clicked, this, [this] { showFontColorPicker(); });
    }
    m_sizeTitle = textLabel(font);
    m_sizeHint = textLabel(font, 9);
    m_sizeHint->setProperty("role", QStringLiteral("muted"));
    m_preview = textLabel(font);
    m_slider = new QSlider(Qt::Horizontal, font);
    m_slider->setRange(8, 16);  // 0.8 to 1.6 in steps of 0.1
    m_slider->setPageStep(1);
    m_sliderValue = textLabel(font);
    {
        auto* row = new QWidget(font);
        auto* v = new QVBoxLayout(row);
        v->setContentsMargins(0, 4, 0, 4);
        v->addWidget(m_sizeTitle);
        v->addWidget(m_sizeHint);
        v->addSpacing(10);
        v->addWidget(m_preview);
        auto* h = new QHBoxLayout;
        h->addWidget(m_slider, 1);
        h->addWidget(m_sliderValue);
        v->addLayout(h);
        font->addRow(row);
        // The slider works in whole tenths, so position 12 stores a scale of 1.2. Each change of
        // the value is stored, including the steps passed during a drag.
        connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
            store([v](AppSettings s) {
                s.fontScale = v / 10.0;
                return s;
            });
        });
    }

    auto* privacy = section("set_private_settings", 0x42A5F5);
    for (PrivatePolicy p : {PrivatePolicy::everyone, PrivatePolicy::moderators, PrivatePolicy::none}) {
        auto* r = new QRadioButton(privacy);
        // Qt would otherwise manage the group itself and refuse to uncheck the selected button
        // directly. With this off, refresh() can set each button on its own from the record.
        r->setAutoExclusive(false);
        privacy->addRow(r);
        m_policies.emplace_back(p, r);
        // clicked, unlike toggled, is not emitted by setChecked(), so only a click stores a
        // policy.
        connect(r, &QRadioButton::clicked, this, [this, p] {
            store([p](AppSettings s) { return s.withPrivatePolicy(p); });
        });
    }

    auto* sounds = section("set_sounds_settings", 0xFFA726);
    for (const SoundSwitch& sw : kSoundSwitches)
        switchRow(sounds, sw.key, sw.field, sw.inverted);

    auto* language = section("set_language", 0x66BB6A);
    // These names are not translation keys, and retranslate() leaves them alone: each language
    // keeps its own name whatever the interface language is.
    const std::pair<AppLang, const char*> names[] = {
        {AppLang::ar, "العربية"}, {AppLang::en, "English"}, {AppLang::zh, "中文"}, {AppLang::fr, "Français"}};
    for (const auto& [lang, name] : names) {
        auto* r = new QRadioButton(QString::fromUtf8(name), language);
        r->setAutoExclusive(false);
        // One size for every row: the Chinese name falls back to another face, drawn at the
        // same pixel size as the others.
        QFont f = r->font();
        f.setPixelSize(kLanguageRowPixels);
        r->setFont(f);
        r->setFixedHeight(kLanguageRowHeight);
        language->addRow(r);
        m_langs.emplace_back(lang, r);
        connect(r, &QRadioButton::clicked, this, [this, l = lang] {
            store([l](AppSettings s) { return s.withLang(l); });
        });
    }
    list->addSpacing(24);
    list->addSpacing(24);
    list->addStretch(1);

    // Without the bar m_bar stays null, which retranslate() checks for and bottomBar() passes on
    // to its caller.
    if (m_showHomeBar) {
        m_bar = new core::HomeBottomBar(3, translator(), this);
        outer->addWidget(m_bar);
        connect(m_bar, &core::HomeBottomBar::tabTapped, this,
                [this](int i) { core::switchHomeTab(m_homeTab, m_router, i); });
    }

    connect(&m_settings, &core::AppSettingsNotifier::changed, this, [this](const AppSettings& s) { refresh(s); });
    // Must stay after all the rows are built: refresh() and the retranslate() it calls use the
    // slider, labels and radio buttons without null checks.
    refresh(m_settings.current());
}

void SettingsScreen::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    m_back->setVisible(m_router.depth() > 1);
}

// The change function gets a copy of the record as it is at the time of the call and returns the
// whole new one, so a handler touches its own field and the rest carries over. Only StorageError
// is caught here; other exceptions pass through.
void SettingsScreen::store(const std::function<AppSettings(AppSettings)>& change)
{
    try {
        m_settings.update(change(m_settings.current()));
    } catch (const core::StorageError& e) {
        // Saving is the notifier's business; the new record is current anyway.
        qWarning() << "[settings] save failed (non-fatal):" << e.what();
    }
}

// Brings every control to the state of s. paintColorTile() and retranslate() read
// m_settings.current() instead of the argument, so s has to be the current record or the page
// would show a mix of two.
void SettingsScreen::refresh(const AppSettings& s)
{
    for (auto& [key, box] : m_switches) {
        // Lasts for one turn of the loop. Without it setChecked() would emit toggled and call
        // store() again from within the handling of a change.
        const QSignalBlocker block(box);
        if (key == QLatin1String("set_dark_mode")) {
            box->setChecked(s.darkMode);
            continue;
        }
        for (const SoundSwitch& sw : kSoundSwitches) {
            if (key == QLatin1String(sw.key))
                box->setChecked(sw.inverted ? !(s.*sw.field) : s.*sw.field);
        }
    }
    for (auto& [p, r] : m_policies) {
        const QSignalBlocker block(r);
        r->setChecked(p == s.privatePolicy);
    }
    for (auto& [l, r] : m_langs) {
        const QSignalBlocker block(r);
        r->setChecked(l == s.lang);
    }
    {
        const QSignalBlocker block(m_slider);
        // Clamping keeps the value inside the slider's range of 8 to 16, and rounding absorbs
        // floating-point error where a cast alone would cut down. A scale of 1.2 gives 12. Since
        // signals are blocked, a clamped value is not stored back.
        m_slider->setValue(int(std::lround(std::clamp(s.fontScale, 0.8, 1.6) * 10)));
    }
    // Uses the stored scale, not the slider's position: 1.2 reads as 120%.
    m_sliderValue->setText(QStringLiteral("%1%").arg(std::lround(s.fontScale * 100)));
    QFont f = m_preview->font();
    // The preview starts from 15 points, so the slider's ends, 0.8 and 1.6, give 12 and 24 points.
    f.setPointSizeF(15 * s.fontScale);
    m_preview->setFont(f);
    // When no colour can be read from the record, the style sheet is cleared, so that a colour set
    // earlier does not linger on the preview.
    if (const auto c = core::parseHexColor(s.fontColor))
        m_preview->setStyleSheet(QStringLiteral("color: %1;").arg(c->name()));
    else
        m_preview->setStyleSheet(QString());
    paintColorTile();
    // Texts too: the dark-mode icon and the section colours follow the theme.
    retranslate(translator());
}

void SettingsScreen::paintColorTile()
{
    const auto color = core::parseHexColor(m_settings.current().fontColor);
    // 52 pixels at a ratio of 2 make 26 logical units, the tile's icon size. The circle is inset
    // by 1 so that its outline is not cut off.
    QPixmap pm(52, 52);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, 24, 24);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(color ? QBrush(*color) : QBrush(Qt::NoBrush));
    p.drawEllipse(r);
    if (!color)
        p.drawText(r, Qt::AlignCenter, QStringLiteral("↺"));
    p.end();
    m_colorTile->setIcon(QIcon(pm));
    // Records on the widget whether a colour was drawn, as opposed to the reset glyph.
    m_colorTile->setProperty("filled", color.has_value());
}

// Each call builds a new sheet from the colour stored at that moment. Both callbacks pop the
// router's top entry, so they count on the sheet being on top when they run. The default swatch
// passes no value, which goes to withFontColor() as it is.
QWidget* SettingsScreen::showFontColorPicker()
{
    auto* sheet = new FontColorSheet(
        translator(), fontColors(), m_settings.current().fontColor,
        [this](std::optional<QString> hex) {
            // Store first, then close the sheet.
            store([hex](AppSettings s) { return s.withFontColor(hex); });
            m_router.pop();
        },
        [this] { m_router.pop(); });
    m_router.pushPopup(QStringLiteral("sheet:fontColor"), sheet);
    return sheet;
}

// Takes the title key, without "_hint", and returns null for a key that has no row.
QCheckBox* SettingsScreen::switchFor(const QString& titleKey) const
{
    for (const auto& [key, box] : m_switches) {
        if (key == titleKey)
            return box;
    }
    return nullptr;
}

// retranslate() uses the result without a null check, so each policy listed there needs a button
// from the constructor.
QRadioButton* SettingsScreen::policyOption(PrivatePolicy p) const
{
    for (const auto& [v, r] : m_policies) {
        if (v == p)
            return r;
    }
    return nullptr;
}

QRadioButton* SettingsScreen::languageOption(AppLang l) const
{
    for (const auto& [v, r] : m_langs) {
        if (v == l)
            return r;
    }
    return nullptr;
}

QString SettingsScreen::titleText() const { return m_title->text(); }

// Titles come in the order the sections were added, in the language last set by retranslate().
QStringList SettingsScreen::sectionTitles() const
{
    QStringList out;
    for (auto* s : m_sections)
        out << s->title();
    return out;
}

// Runs on every refresh() too, not just on a change of language, so it should do no more than set
// texts and must not store settings.
void SettingsScreen::retranslate(const core::Translator& t)
{
    setLayoutDirection(t.textDirection());
    m_title->setText(t.tr("settings"));
    const bool dark = m_settings.current().darkMode;
    for (auto* s : m_sections)
        s->setTitle(t.tr(s->titleKey()), dark);
    for (auto& [key, box] : m_switches) {
        QString text = t.tr(key);
        // The prefix shows the present state: a moon while dark mode is on, a sun while it is off.
        if (key == QLatin1String("set_dark_mode"))
            text = (m_settings.current().darkMode ? QStringLiteral("🌙  ") : QStringLiteral("☀  ")) + text;
        box->setText(text);
    }
    for (auto& [key, hint] : m_hints)
        hint->setText(t.tr(key));
    const std::pair<PrivatePolicy, const char*> policyKeys[] = {{PrivatePolicy::everyone, "set_private_everyone"},
                                                                {PrivatePolicy::moderators, "set_private_moderators"},
                                                                {PrivatePolicy::none, "set_private_none"}};
    for (const auto& [p, key] : policyKeys)
        policyOption(p)->setText(t.tr(key));
    m_colorTitle->setText(t.tr("set_font_color"));
    m_colorHint->setText(t.tr("set_font_color_hint"));
    m_sizeTitle->setText(t.tr("set_font_size"));
    m_sizeHint->setText(t.tr("set_font_size_hint"));
    m_preview->setText(t.tr("set_font_preview"));
    if (m_bar)
        m_bar->setTranslator(t);
}

}  // namespace kv::settings
