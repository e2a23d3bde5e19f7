/*
 * Shows one legal text chosen by Kind, first from the built-in copy and then from the fetched
 * document when that holds the current language. The constructor builds the frame and starts
 * load(), which stores the document and calls rebuild(); retranslate() calls rebuild() too.
 * rebuild() picks text and date, has one of the three builders make a new body widget, and hands
 * it to the scroll pane. The builders append to m_shown and buildSections() reads m_shownDate, so
 * rebuild() sets both up before calling them.
 */
#include "legal/LegalPage.h"

#include "core/ui/HeaderBackButton.h"
#include "core/ui/ScrollPane.h"

#include "core/nav/Router.h"
#include "core/async/Spawn.h"
#include "legal/BuiltInLegalTexts.h"
#include "legal/LegalMarkup.h"
#include "legal/RichParagraph.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace kv::legal {

namespace {
const QColor kGold(0xE3, 0xA0, 0x11);
const QColor kBoldGold(0xDD, 0x9A, 0x10);
const QColor kPurple(0x7C, 0x3A, 0xED);

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // Titles and questions can come from the server. Plain text format shows tags in them as
    // characters, where QLabel's default would guess and might render them.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    // AlignLeading follows the layout direction: left for English, right for Arabic.
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return l;
}

QFont fontOf(const QWidget* w, qreal points, int weight)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// "KAVELUND" in gold, drawn with a vertical gradient.
class BrandName final : public QWidget {
public:
    BrandName(qreal points, bool gold, QWidget* parent) : QWidget(parent), m_gold(gold)
    {
        m_font = fontOf(this, points, 800);
        m_font.setLetterSpacing(QFont::AbsoluteSpacing, gold ? 3 : 0);
        // A bare QWidget without a layout has no size hint, so without this minimum the
        // surrounding layout could give the name no height.
        setMinimumHeight(QFontMetrics(m_font).height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(m_font);
        if (m_gold) {
            // The gradient runs in widget coordinates over the full height, so in a widget 40
            // pixels high the three stops lie at 0, 20 and 40. The pen carries it because
            // drawText() paints glyphs with the pen.
            QLinearGradient g(0, 0, 0, height());
            g.setColorAt(0, QColor(0xF7, 0xDE, 0x8B));
            g.setColorAt(0.5, QColor(0xE3, 0xA0, 0x11));
            g.setColorAt(1, QColor(0xB5, 0x7A, 0x0A));
            p.setPen(QPen(QBrush(g), 1));
        } else {
            p.setPen(palette().color(QPalette::WindowText));
        }
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("KAVELUND"));
    }

private:
    QFont m_font;
    bool m_gold;
};

// A question card that shows its answer when tapped (or with Space/Return when focused). The
// question is a wrapping label at the reading edge, aligned like its answer.
class FaqCard final : public QWidget {
public:
    FaqCard(const FaqItem& item, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("faqCard"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#faqCard { background: palette(base); border-radius: 14px; }"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(14, 12, 14, 12);
        m_question = plainLabel(QStringLiteral("❓  ") + item.question, this);
        m_question->setObjectName(QStringLiteral("faqQuestion"));
        m_question->setFont(fontOf(this, 15, QFont::Bold));
        auto* icon = new QLabel(QStringLiteral("●"), this);
        icon->setStyleSheet(QStringLiteral("color: %1;").arg(kPurple.name()));
        auto* row = new QHBoxLayout;
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(m_question, 1);
        v->addLayout(row);
        m_answer = new RichParagraph(item.answer, palette().color(QPalette::WindowText), std::nullopt, this);
        // Cards start collapsed. A hidden widget takes no room in the layout, so the card grows
        // only when toggle() shows the answer.
        m_answer->setVisible(false);
        v->addWidget(m_answer);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressed = event->button() == Qt::LeftButton;
        // Accepting the event keeps it from passing on to the parent widget.
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A tap is a left press on the card followed by a release still inside it. Dragging off
        // the card before letting go cancels it.
        const bool tap = m_pressed && rect().contains(event->position().toPoint());
        m_pressed = false;
        if (tap)
            toggle();
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            toggle();
        else
            QWidget::keyPressEvent(event);
    }

private:
    void toggle() { m_answer->setVisible(!m_answer->isVisible()); }

    QLabel* m_question;
    RichParagraph* m_answer;
    bool m_pressed = false;
};

}  // namespace

// The slug names the document for the source and is also the cache key in fetchLegal(), so each
// kind needs its own. The empty result is reached only by a value outside the enum.
QString LegalPage::slugOf(Kind kind)
{
    switch (kind) {
    case Kind::about: return QStringLiteral("about");
    case Kind::faq: return QStringLiteral("faq");
    case Kind::privacy: return QStringLiteral("privacy");
    case Kind::terms: return QStringLiteral("terms");
    }
    return {};
}

const char* LegalPage::titleKeyOf(Kind kind)
{
    switch (kind) {
    case Kind::about: return "about_us";
    case Kind::faq: return "faq";
    case Kind::privacy: return "privacy_policy";
    case Kind::terms: return "terms_of_use";
    }
    return "";
}

LegalPage::LegalPage(Kind kind, const core::AppSettingsNotifier& settings, core::Router* router, LegalSource source,
                     QWidget* parent)
    : Page(settings, parent), m_kind(kind), m_router(router), m_source(std::move(source))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    // The header's back square: a pale arrow pointing to the reading start, mirrored in Arabic.
    m_back = new core::HeaderBackButton({}, this);
    m_title = plainLabel(QString(), this);
    m_title->setFont(fontOf(this, 16, QFont::Bold));
    bar->addWidget(m_back);
    bar->addWidget(m_title, 1);
    layout->addLayout(bar);
    m_scroll = new core::ScrollPane(this);
    layout->addWidget(m_scroll, 1);
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        // The router may be null; the back button then does nothing.
        if (m_router)
            m_router->pop();
    });
    // Must come after the widgets are made, because retranslate() writes to m_title and rebuild()
    // fills m_scroll.
    finishBuild();
    // Runs last, since load() may rebuild the body. QCoro tasks start at once, so with a cached
    // document load() can finish inside this constructor and emit loadFinished before a caller can
    // connect. Ask isLoaded() after construction as well.
    core::spawn(load());
}

QString LegalPage::titleText() const { return m_title->text(); }

QWidget* LegalPage::backButton() const { return m_back; }

QStringList LegalPage::shownTexts() const { return m_shown; }

void LegalPage::retranslate(const core::Translator& t)
{
    m_title->setText(t.tr(titleKeyOf(m_kind)));
    setLayoutDirection(t.textDirection());
    // The document holds its languages side by side, so a language change needs only a new body
    // and no new fetch.
    rebuild();
}

QCoro::Task<> LegalPage::load()
{
    // The page can be deleted while the fetch is suspended. After co_await no member may be
    // touched until this pointer has been checked.
    QPointer<LegalPage> self(this);
    const QString slug = slugOf(m_kind);
    auto doc = co_await fetchLegal(slug, m_source);
    if (!self)
        co_return;
    const bool got = doc.has_value();
    // Without a document the body already on screen stays as it is, and no bodyRebuilt is emitted
    // from here.
    if (got) {
        m_document = std::move(doc);
        rebuild();
    }
    // Set before the signal, so a slot on loadFinished already sees isLoaded() as true.
    m_loaded = true;
    Q_EMIT loadFinished(got);
}

void LegalPage::rebuild()
{
    const core::Translator t = translator();
    const bool english = t.lang() == core::AppLang::en;
    // Empty when there is no document yet or when it lacks this language. A document with only
    // "en" text therefore still shows the built-in text in Arabic.
    const std::optional<QString> text = legalTextFor(m_document, t.lang());
    m_showsServerText = text.has_value();
    // The builders only append, so the list of the previous body has to go first.
    m_shown.clear();

    QString defaultDate;
    if (m_kind == Kind::privacy)
        defaultDate = QStringLiteral("2026-09-30");
    else if (m_kind == Kind::terms)
        defaultDate = QStringLiteral("2026-08-26");
    m_shownDate = defaultDate;
    // The date must belong to the text on screen. The document's date is used only along with the
    // document's text, and the built-in date steps in when "updatedAt" is missing or too short. An
    // "updatedAt" of "2027-01-05T10:00:00Z" shows as 2027-01-05. About and FAQ keep an empty date.
    if (text && (m_kind == Kind::privacy || m_kind == Kind::terms))
        m_shownDate = legalUpdatedDate(m_document).value_or(defaultDate);

    QWidget* body = nullptr;
    // Each Kind sets body, which is used without a null check below; a new Kind needs a case here.
    switch (m_kind) {
    case Kind::faq:
        body = buildFaq(text ? parseFaq(*text) : builtInFaq(english));
        break;
    case Kind::about:
        body = buildAbout(text ? parseLegalSections(*text) : builtInAbout(english));
        break;
    case Kind::privacy:
        body = buildSections(text ? parseLegalSections(*text) : builtInPrivacy(english), t);
        break;
    case Kind::terms:
        body = buildSections(text ? parseLegalSections(*text) : builtInTerms(english), t);
        break;
    }
    // The paragraphs were built before this direction was set. A change reaches them as a
    // LayoutDirectionChange event, which RichParagraph handles.
    body->setLayoutDirection(t.textDirection());
    m_scroll->setContent(body);  // the old body is deleted
    Q_EMIT bodyRebuilt();
}

QWidget* LegalPage::buildSections(const std::vector<LegalSection>& sections, const core::Translator& t)
{
    // Has no parent yet; rebuild() passes it to the scroll pane.
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(20, 12, 20, 24);
    v->setSpacing(10);
    v->addWidget(new BrandName(22, false, w));
    // Isolated so a right-to-left line does not reorder the date's digits and dashes.
    auto* date = plainLabel(t.tr("privacy_updated") + QStringLiteral(": ") + QChar(0x2066) + m_shownDate + QChar(0x2069), w);
    date->setFont(fontOf(w, 13, QFont::Normal));
    QColor dim = palette().color(QPalette::WindowText);
    dim.setAlphaF(0.65);
    date->setStyleSheet(QStringLiteral("color: rgba(%1,%2,%3,%4);")
                            .arg(dim.red()).arg(dim.green()).arg(dim.blue()).arg(dim.alphaF()));
    v->addWidget(date);
    v->addSpacing(28);
    const QColor text = palette().color(QPalette::WindowText);
    for (const LegalSection& s : sections) {
        // Text before the first heading forms an untitled section, which gets no title label.
        if (!s.title.isEmpty()) {
            auto* title = plainLabel(s.title, w);
            title->setFont(fontOf(w, 17, QFont::Bold));
            v->addWidget(title);
            m_shown << s.title;
        }
        for (const QString& p : s.paragraphs) {
            v->addWidget(new RichParagraph(p, text, std::nullopt, w));
            // Kept as parsed, "**" markers included, in the order of display.
            m_shown << p;
        }
    }
    // Takes up spare height, so a short text stays at the top instead of spreading out.
    v->addStretch(1);
    return w;
}

QWidget* LegalPage::buildAbout(const std::vector<LegalSection>& sections)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(20, 16, 20, 24);
    v->setSpacing(10);
    auto* logo = new QLabel(w);
    logo->setFixedSize(96, 96);
    const QPixmap pix(QStringLiteral(":/brand/logo.png"));
    // If the image cannot be loaded, the label keeps its fixed size and stays blank.
    if (!pix.isNull()) {
        QPixmap rounded(96, 96);
        rounded.fill(Qt::transparent);
        QPainter p(&rounded);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(0, 0, 96, 96, 22, 22);
        // The clip must be set before drawing, since it affects only what is painted afterwards.
        // The transparent fill shows through at the rounded corners.
        p.setClipPath(clip);
        // Expanding fills the square and lets the longer side run over: 200 by 100 becomes 192 by
        // 96, and drawing at 0, 0 cuts off the right half.
        p.drawPixmap(0, 0, pix.scaled(96, 96, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        logo->setPixmap(rounded);
    }
    v->addWidget(logo, 0, Qt::AlignHCenter);
    v->addWidget(new BrandName(24, true, w));
    const QColor text = palette().color(QPalette::WindowText);
    for (const LegalSection& s : sections) {
        if (!s.title.isEmpty()) {
            auto* title = plainLabel(s.title, w);
            title->setFont(fontOf(w, 17, 800));
            title->setStyleSheet(QStringLiteral("color: %1;").arg(kGold.name()));
            v->addWidget(title);
            m_shown << s.title;
        }
        for (const QString& p : s.paragraphs) {
            // Bold stretches get their own gold here, while buildSections() passes no colour and
            // leaves them in the text colour.
            v->addWidget(new RichParagraph(p, text, kBoldGold, w));
            m_shown << p;
        }
        v->addSpacing(10);
    }
    v->addStretch(1);
    return w;
}

QWidget* LegalPage::buildFaq(const std::vector<FaqItem>& items)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(16, 12, 16, 24);
    v->setSpacing(8);
    for (const FaqItem& item : items) {
        v->addWidget(new FaqCard(item, w));
        // Answers are listed even while their cards are collapsed.
        m_shown << item.question << item.answer;
    }
    v->addStretch(1);
    return w;
}

}  // namespace kv::legal
