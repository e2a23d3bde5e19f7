/*
 * Builds the settings page for a room's welcome message and keeps its preview in step with the
 * input. The text lives in the text field and the two colours in m_bg and m_fg; typing or choosing
 * a colour ends in redraw(), which reads them again. On saving, draft() gathers the three, and
 * sendSave() sends them as JSON and keeps a copy for savedResult().
 */
#include "admin/WelcomeMessageEditor.h"

#include "admin/BarColorDraft.h"
#include "admin/PlainTextLimit.h"
#include "admin/RoomSettingsApi.h"
#include "admin/WelcomeColorPalette.h"
#include "core/feeds/ColorText.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

// The preview's rounded card in the chosen colour.
class CardBackground final : public QWidget {
public:
    // The colour is a function, not a value: it is asked again at each paint, so after a change of
    // colour update() is enough.
    explicit CardBackground(std::function<QRgb()> color) : m_color(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(m_color()));
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }

private:
    std::function<QRgb()> m_color;
};

QIcon squareIcon(QRgb color)
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 66), 1));
    p.setBrush(QColor::fromRgb(color));
    // The half-pixel offset centres the 1-pixel outline on whole pixels: the rectangle runs from
    // 0.5 to 21.5, so the stroke covers 0 to 22 and just fits the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, 21, 21), 4, 4);
    return QIcon(pm);
}

// A circle with a slash through it, marking the entry that sets no colour of its own.
QIcon defaultIcon(const QColor& color)
{
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 14, 14));
    p.drawLine(QPointF(5, 13), QPointF(13, 5));
    return QIcon(pm);
}

}  // namespace

WelcomeMessageEditor::WelcomeMessageEditor(QWidget& window, core::ApiClient& api, QString roomId,
                                           const core::WelcomeMessage& current, core::AppLang language)
    : SettingsPage(window, api, std::move(roomId), language)
{
    const WelcomeDraft start = WelcomeDraft::fromWelcome(current);
    // Set before the drop-downs are built, as colorChoice() picks its selected entry from them.
    m_bg = start.bg;
    m_fg = start.fg;
    setTitleKey("welcome_msg_title");
    column()->addWidget(plainLabel(translator().tr("welcome_msg_hint"), "welcomeHint"));
    column()->addSpacing(12);

    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("welcomeText"));
    m_text->setPlaceholderText(translator().tr("welcome_msg_empty"));
    // Tab moves on to the next control instead of putting a tab character into the message.
    m_text->setTabChangesFocus(true);
    m_text->setPlainText(start.text);
    const QFontMetrics fm(m_text->font());
    // Between two and four lines high, with 16 pixels to spare; longer text scrolls.
    m_text->setMinimumHeight(fm.lineSpacing() * 2 + 16);
    m_text->setMaximumHeight(fm.lineSpacing() * 4 + 16);
    new PlainTextLimit(*m_text, WelcomeDraft::kMaxText);
    // Connected after the first setPlainText(), because redraw() uses the preview label and the
    // card, which are still null here. The call at the end of the constructor draws the starting
    // state.
    connect(m_text, &QPlainTextEdit::textChanged, this, &WelcomeMessageEditor::redraw);
    column()->addWidget(m_text);

    column()->addSpacing(16);
    column()->addWidget(plainLabel(translator().tr("preview"), "welcomePreviewLabel"));
    column()->addSpacing(6);
    m_card = new CardBackground([this] { return previewCardColor(); });
    m_card->setObjectName(QStringLiteral("welcomePreviewCard"));
    auto* cardRow = new QHBoxLayout(m_card);
    cardRow->setContentsMargins(16, 12, 16, 12);
    cardRow->setSpacing(0);
    auto* wave = plainLabel(QStringLiteral("👋 "), "welcomePreviewWave");
    wave->setWordWrap(false);
    wave->setStyleSheet(QStringLiteral("font-size:18px;background:transparent;"));
    cardRow->addWidget(wave);
    m_previewText = plainLabel(QString(), "welcomePreviewText");
    m_previewText->setAlignment(Qt::AlignCenter);
    cardRow->addWidget(m_previewText, 1);
    column()->addWidget(m_card);

    column()->addSpacing(20);
    column()->addWidget(plainLabel(translator().tr("welcome_card_color"), "welcomeCardColorLabel"));
    column()->addSpacing(8);
    m_cardChoice = colorChoice(m_bg, [this](std::optional<QString> v) {
        m_bg = std::move(v);
        redraw();
    });
    m_cardChoice->setObjectName(QStringLiteral("welcomeCardColor"));
    column()->addWidget(m_cardChoice);
    column()->addSpacing(20);
    column()->addWidget(plainLabel(translator().tr("welcome_text_color"), "welcomeTextColorLabel"));
    column()->addSpacing(8);
    m_textChoice = colorChoice(m_fg, [this](std::optional<QString> v) {
        m_fg = std::move(v);
        redraw();
    });
    m_textChoice->setObjectName(QStringLiteral("welcomeTextColor"));
    column()->addWidget(m_textChoice);
    column()->addSpacing(24);
    addSaveButton();
    redraw();
}

QComboBox* WelcomeMessageEditor::colorChoice(const std::optional<QString>& current,
                                             std::function<void(std::optional<QString>)> set)
{
    auto* box = new QComboBox;
    box->setIconSize(QSize(22, 22));
    box->addItem(defaultIcon(palette().highlight().color()), translator().tr("welcome_color_default"), QVariant());
    // Index 0 is the default entry and -1 means no match so far. Palette colours start at index 1,
    // so a saved "#D32F2F", the fourth colour, selects index 4, while "#d32f2f" equals no entry
    // and stays at -1.
    int selected = current ? -1 : 0;
    for (QRgb c : WelcomeColorPalette::colors) {
        const QString hex = barHex(c);
        box->addItem(squareIcon(c), hex, hex);
        if (current && *current == hex)
            selected = box->count() - 1;
    }
    // A colour outside the list is shown as it came and kept until another is chosen.
    if (selected < 0)
        box->setPlaceholderText(*current);
    // A combo box selects its first item by itself, so -1 has to be set for the placeholder to
    // show.
    box->setCurrentIndex(selected);
    // activated comes only from the user's choice, so setting the index in code does not call set
    // and an unlisted colour survives. The default entry's invalid QVariant becomes none.
    connect(box, &QComboBox::activated, this, [box, set = std::move(set)](int index) {
        const QVariant v = box->itemData(index);
        set(v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt);
    });
    return box;
}

WelcomeDraft WelcomeMessageEditor::draft() const { return WelcomeDraft{m_text->toPlainText(), m_bg, m_fg}; }

QRgb WelcomeMessageEditor::previewCardColor() const
{
    // No colour, or a text that cannot be parsed, is painted as the default; m_bg itself is not
    // changed, so the text is still saved as it came.
    const std::optional<QColor> c = core::parseHexColor(m_bg);
    return c ? c->rgb() : WelcomeColorPalette::defaultCard;
}

QRgb WelcomeMessageEditor::previewTextColor() const
{
    const std::optional<QColor> c = core::parseHexColor(m_fg);
    return c ? c->rgb() : WelcomeColorPalette::defaultText;
}

void WelcomeMessageEditor::redraw()
{
    // Trimmed as toJson() does it, so the preview shows what will be saved; a message of blanks
    // shows the "welcome_msg_empty" text.
    const QString trimmed = m_text->toPlainText().trimmed();
    m_previewText->setText(trimmed.isEmpty() ? translator().tr("welcome_msg_empty") : trimmed);
    m_previewText->setStyleSheet(QStringLiteral("font-size:15px;font-weight:600;background:transparent;color:%1;")
                                     .arg(barHex(previewTextColor())));
    m_card->update();
}

QCoro::Task<QJsonObject> WelcomeMessageEditor::sendSave(core::ApiClient& api)
{
    QString roomId = this->roomId();
    QJsonObject message = draft().toJson();
    // Copied before message is moved into the call. savedResult() reads this copy, so typing
    // during the save does not alter the result.
    m_sent = message;
    co_return co_await RoomSettingsApi(api).setWelcomeMessage(std::move(roomId), std::move(message));
}

}  // namespace kv::admin
