/*
 * Edits the colours of a room's top and bottom bars. Each bar has a draft, which holds the state,
 * and a Section with pointers to its widgets. User input goes through a setter that changes the
 * draft and then calls refresh(), which brings that bar's widgets in line with it. Swatches and
 * preview read the draft while painting, so a repaint is enough for them. On saving, colorsJson()
 * turns both drafts into the request, and sendSave() keeps the answer from which savedResult()
 * takes its value.
 */
#include "admin/BarColorsEditor.h"

#include "admin/BarColorPalette.h"
#include "admin/HueSlider.h"
#include "admin/RoomSettingsApi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QLinearGradient>
#include <QVBoxLayout>

#include <functional>

namespace kv::admin {

namespace {

constexpr int kSwatch = 40;
constexpr int kSwatchGap = 8;
constexpr int kSwatchColumns = 6;

// One palette colour; it asks whether it is the selected one each time it paints.
class SwatchButton final : public QAbstractButton {
public:
    SwatchButton(QRgb color, std::function<bool()> selected, QWidget* parent = nullptr)
        : QAbstractButton(parent), m_color(color), m_selected(std::move(selected))
    {
        setFixedSize(kSwatch, kSwatch);
        setCursor(Qt::PointingHandCursor);
        setCheckable(false);
    }
    [[nodiscard]] bool isSelected() const { return m_selected(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        BarColorsEditor::swatch(p, QRectF(rect()), m_color, m_selected(), palette().highlight().color());
    }

private:
    QRgb m_color;
    std::function<bool()> m_selected;
};

// Holds a reference to the editor's draft, not a copy, so update() is enough to show a change. The
// draft must therefore stay at the same address for as long as the strip is in use.
class PreviewStrip final : public QWidget {
public:
    PreviewStrip(const BarColorDraft& draft, QString text, QWidget* parent = nullptr)
        : QWidget(parent), m_draft(draft), m_text(std::move(text))
    {
        setFixedHeight(48);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        BarColorsEditor::preview(p, QRectF(rect()), m_draft, palette(), m_text);
    }

private:
    const BarColorDraft& m_draft;
    QString m_text;
};

QIcon chipIcon(QRgb color)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined content, so the area around the circle has to be cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 66), 1));
    p.setBrush(QColor::fromRgb(color));
    // The 15 px circle starts at 0.5, which keeps its 1 px outline within the 16 px pixmap.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    return QIcon(pm);
}

}  // namespace

// Plain pointers for refresh() and the accessors; the widgets are owned by their Qt parents. Both
// arrays follow the palette's order, and their size must match the palette's, since the builder
// writes one entry per colour.
struct BarColorsEditor::Section {
    std::array<SwatchButton*, 30> start{};
    std::array<SwatchButton*, 30> end{};
    HueSlider* startSlider = nullptr;
    HueSlider* endSlider = nullptr;
    QCheckBox* gradient = nullptr;
    QWidget* endColors = nullptr;
    QPushButton* white = nullptr;
    QPushButton* black = nullptr;
    PreviewStrip* preview = nullptr;
};

BarColorsEditor::BarColorsEditor(QWidget& window, core::ApiClient& api, QString roomId,
                                 const std::optional<core::BarColors>& current, core::AppLang language)
    : SettingsPage(window, api, std::move(roomId), language)
{
    auto [top, bottom] = BarColorDraft::fromBarColors(current);
    // The drafts have to be filled before barSection() runs, because it hands the preview a
    // reference to its draft and ends with a refresh from it.
    m_drafts = {top, bottom};
    setTitleKey("bar_colors_title");
    column()->addWidget(barSection(Bar::top));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(40);
    column()->addWidget(divider);
    column()->addWidget(barSection(Bar::bottom));
    column()->addSpacing(28);
    addSaveButton();
}

// Defaulted here, where Section is a complete type, as the unique_ptr members need to delete it.
BarColorsEditor::~BarColorsEditor() = default;

// Creates one bar's widgets and records them in its Section. refresh() uses those pointers without
// testing them, so it is called at the very end, when they are all set.
QWidget* BarColorsEditor::barSection(Bar bar)
{
    const int i = index(bar);
    const QString tag = bar == Bar::top ? QStringLiteral("top") : QStringLiteral("bottom");
    m_sections[i] = std::make_unique<Section>();
    Section& s = *m_sections[i];
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("barSection_") + tag);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(plainLabel(translator().tr(bar == Bar::top ? "bar_top" : "bar_bottom"),
                              QStringLiteral("barHeading_") + tag, "font-size:16px;font-weight:700;"));
    col->addSpacing(10);
    s.preview = new PreviewStrip(m_drafts[i], translator().tr("bar_preview"));
    s.preview->setObjectName(QStringLiteral("barPreview_") + tag);
    col->addWidget(s.preview);
    col->addSpacing(14);
    col->addWidget(plainLabel(translator().tr("bar_bg_label"), QStringLiteral("barBgLabel_") + tag));
    col->addSpacing(6);

    // Builds the palette grid for the start or the end colour and fills the matching array. It may
    // hold tag by reference because it runs within this call; the handlers inside outlive the call
    // and so capture by value.
    auto swatches = [this, i, bar, &tag](bool end, std::array<SwatchButton*, 30>& out) {
        auto* grid = new QWidget;
        grid->setObjectName(QStringLiteral("barSwatches_") + tag + (end ? QStringLiteral("_end") : QString()));
        auto* g = new QGridLayout(grid);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(kSwatchGap);
        for (int k = 0; k < int(BarColorPalette::colors.size()); ++k) {
            const QRgb c = BarColorPalette::colors[size_t(k)];
            auto selected = [this, i, c, end] {
                // The draft is looked up at each paint, so the mark follows it without any state
                // in the button. An unset colour, or one from the slider that is not in the
                // palette, marks no swatch.
                const std::optional<QRgb>& v = end ? m_drafts[i].bg2 : m_drafts[i].bg;
                return v && *v == c;
            };
            auto* b = new SwatchButton(c, selected, grid);
            b->setObjectName(QStringLiteral("barSwatch_%1_%2_%3").arg(tag, end ? QStringLiteral("end") : QStringLiteral("bg")).arg(k));
            b->setAccessibleName(barHex(c));
            connect(b, &QAbstractButton::clicked, this, [this, bar, c, end] {
                if (end)
                    setBackgroundEnd(bar, c);
                else
                    setBackground(bar, c);
            });
            // Row by row, six to a row: swatch 13 goes to row 2, column 1, and 30 colours fill
            // five rows.
            g->addWidget(b, k / kSwatchColumns, k % kSwatchColumns);
            out[size_t(k)] = b;
        }
        // Column 6 lies just past the swatches and holds none. It takes up the spare width, so the
        // swatches stay together on the left.
        g->setColumnStretch(kSwatchColumns, 1);
        return grid;
    };
    // Returns the labelled box for the layout together with the slider itself, which the Section
    // needs.
    auto slider = [this, bar, &tag](bool end, const char* labelKey) {
        auto* w = new QWidget;
        auto* c = new QVBoxLayout(w);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(4);
        c->addWidget(plainLabel(translator().tr(labelKey), QStringLiteral("barSliderLabel_") + tag));
        auto* h = new HueSlider;
        h->setObjectName(QStringLiteral("barSlider_") + tag + (end ? QStringLiteral("_end") : QStringLiteral("_bg")));
        connect(h, &HueSlider::colorChosen, this, [this, bar, end](QRgb color) {
            if (end)
                setBackgroundEnd(bar, color);
            else
                setBackground(bar, color);
        });
        c->addWidget(h);
        return std::pair<QWidget*, HueSlider*>(w, h);
    };

    col->addWidget(swatches(false, s.start));
    col->addSpacing(10);
    auto [startBox, startSlider] = slider(false, "bar_slider");
    s.startSlider = startSlider;
    col->addWidget(startBox);
    col->addSpacing(12);

    s.gradient = new QCheckBox(translator().tr("bar_gradient"));
    s.gradient->setObjectName(QStringLiteral("barGradient_") + tag);
    connect(s.gradient, &QCheckBox::toggled, this, [this, bar](bool on) { setGradient(bar, on); });
    col->addWidget(s.gradient);
    col->addWidget(plainLabel(translator().tr("bar_gradient_hint"), QStringLiteral("barGradientHint_") + tag));

    // All end-colour controls share this one parent, so refresh() can show or hide them in a
    // single call.
    s.endColors = new QWidget;
    s.endColors->setObjectName(QStringLiteral("barEndColors_") + tag);
    auto* endCol = new QVBoxLayout(s.endColors);
    endCol->setContentsMargins(0, 8, 0, 0);
    endCol->setSpacing(0);
    endCol->addWidget(swatches(true, s.end));
    endCol->addSpacing(10);
    auto [endBox, endSlider] = slider(true, "bar_slider_end");
    s.endSlider = endSlider;
    endCol->addWidget(endBox);
    col->addWidget(s.endColors);

    col->addSpacing(12);
    col->addWidget(plainLabel(translator().tr("bar_fg_label"), QStringLiteral("barFgLabel_") + tag));
    col->addSpacing(6);
    auto* chips = new QHBoxLayout;
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(10);
    auto chip = [this, bar, &tag](const char* key, QRgb color, const char* name) {
        auto* b = new QPushButton(chipIcon(color), translator().tr(key));
        b->setObjectName(QLatin1String(name) + tag);
        b->setCheckable(true);
        // A checkable button flips itself on a click, and the refresh inside setForeground() then
        // sets it from the draft, so clicking the checked chip again leaves it checked. clicked()
        // is not emitted by setChecked(), so the refresh does not call back into this handler.
        connect(b, &QPushButton::clicked, this, [this, bar, color] { setForeground(bar, color); });
        return b;
    };
    s.white = chip("bar_fg_white", BarColorPalette::white, "barFgWhite_");
    s.black = chip("bar_fg_black", BarColorPalette::black, "barFgBlack_");
    chips->addWidget(s.white);
    chips->addWidget(s.black);
    chips->addStretch(1);
    col->addLayout(chips);
    refresh(bar);
    return box;
}

void BarColorsEditor::refresh(Bar bar)
{
    Section* s = m_sections[index(bar)].get();
    // A bar whose section has not been built yet has nothing to update.
    if (!s)
        return;
    const BarColorDraft& d = m_drafts[index(bar)];
    s->startSlider->showColor(d.bg);
    s->endSlider->showColor(d.bg2);
    {
        // setChecked() emits toggled() when the state changes, which would lead back through
        // setGradient() into refresh(). That would happen, for example, on the first refresh of a
        // bar loaded with a gradient.
        const QSignalBlocker block(s->gradient);
        s->gradient->setChecked(d.gradient);
    }
    s->endColors->setVisible(d.gradient);
    // An unset foreground equals neither colour, and nor does any colour but these two, so both
    // chips are then unchecked.
    s->white->setChecked(d.fg == BarColorPalette::white);
    s->black->setChecked(d.fg == BarColorPalette::black);
    for (SwatchButton* b : s->start)
        b->update();
    for (SwatchButton* b : s->end)
        b->update();
    s->preview->update();
}

void BarColorsEditor::setBackground(Bar bar, QRgb color)
{
    // The draft may fill in the foreground as well, so the whole bar is refreshed and not just its
    // swatches.
    m_drafts[index(bar)].setBackground(color);
    refresh(bar);
}

void BarColorsEditor::setBackgroundEnd(Bar bar, QRgb color)
{
    // Sets the end colour alone; whether the gradient is on stays as it was.
    m_drafts[index(bar)].bg2 = color;
    refresh(bar);
}

void BarColorsEditor::setForeground(Bar bar, QRgb color)
{
    m_drafts[index(bar)].fg = color;
    refresh(bar);
}

void BarColorsEditor::setGradient(Bar bar, bool on)
{
    // The first switch-on may also copy the background to the end colour, which the refresh then
    // shows in the end controls.
    m_drafts[index(bar)].setGradient(on);
    refresh(bar);
}

QJsonObject BarColorsEditor::colorsJson() const
{
    // Index 0 is the top bar and 1 the bottom one, in the order the constructor fills them.
    return QJsonObject{{QStringLiteral("top"), m_drafts[0].toJson()}, {QStringLiteral("bottom"), m_drafts[1].toJson()}};
}

QAbstractButton* BarColorsEditor::swatchButton(Bar bar, bool end, int k) const
{
    const Section& s = *m_sections[index(bar)];
    // An index outside 0 to 29 gives nullptr. The section itself is not tested, which relies on
    // the constructor having built both bars.
    return k < 0 || k >= 30 ? nullptr : (end ? s.end : s.start)[size_t(k)];
}

QPushButton* BarColorsEditor::foregroundChip(Bar bar, bool white) const
{
    const Section& s = *m_sections[index(bar)];
    return white ? s.white : s.black;
}

QCheckBox* BarColorsEditor::gradientSwitch(Bar bar) const { return m_sections[index(bar)]->gradient; }

HueSlider* BarColorsEditor::slider(Bar bar, bool end) const
{
    const Section& s = *m_sections[index(bar)];
    return end ? s.endSlider : s.startSlider;
}

QWidget* BarColorsEditor::previewStrip(Bar bar) const { return m_sections[index(bar)]->preview; }

QWidget* BarColorsEditor::endColors(Bar bar) const { return m_sections[index(bar)]->endColors; }

// Paints from its arguments alone, without an editor object, and save() and restore() hand the
// painter back as it came.
void BarColorsEditor::preview(QPainter& p, const QRectF& rect, const BarColorDraft& d, const QPalette& palette,
                              const QString& text)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (d.showsGradient()) {
        QLinearGradient g(rect.topLeft(), rect.topRight());
        // With an end but no background both stops get the end colour, so the bar looks plain.
        // showsGradient() has already ensured that the end is set.
        g.setColorAt(0, QColor::fromRgb(d.bg.value_or(*d.bg2)));
        g.setColorAt(1, QColor::fromRgb(*d.bg2));
        p.setBrush(g);
    } else {
        // An unset background shows the palette's alternate base, and an unset foreground below
        // its window text colour.
        p.setBrush(d.bg ? QColor::fromRgb(*d.bg) : palette.alternateBase().color());
    }
    p.drawRoundedRect(rect, 8, 8);
    const QColor fg = d.fg ? QColor::fromRgb(*d.fg) : palette.windowText().color();
    QFont f = p.font();
    f.setPixelSize(14);
    p.setFont(f);
    const QFontMetricsF fm(f);
    const qreal textWidth = fm.horizontalAdvance(text);
    // Icon 18, gap 8, then the text, centred as one group: a text 74 px wide makes 100 in total,
    // so the icon starts 50 px left of the centre.
    const qreal total = 18 + 8 + textWidth;
    const qreal x = rect.center().x() - total / 2;
    // The icon: a small bar with three lines, in the foreground.
    const QRectF icon(x, rect.center().y() - 9, 18, 18);
    p.setPen(QPen(fg, 2, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 3; ++k) {
        // The lines lie 4, 9 and 14 px below the icon's top, which puts the middle one at the
        // centre of its 18 px.
        const qreal y = icon.top() + 4 + k * 5;
        p.drawLine(QPointF(icon.left() + 2, y), QPointF(icon.right() - 2, y));
    }
    p.setPen(fg);
    // The text starts after icon and gap (18 + 8 = 26). The 2 px of extra width give some slack,
    // as drawText() clips to its rectangle.
    p.drawText(QRectF(x + 26, rect.top(), textWidth + 2, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    p.restore();
}

void BarColorsEditor::swatch(QPainter& p, const QRectF& rect, QRgb color, bool selected, const QColor& primary)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal border = selected ? 3 : 1;
    // Insets by half the pen so that the outline stays inside: a selected 40 px swatch is drawn as
    // a 37 px square with a 3 px pen.
    const QRectF r = rect.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(selected ? QPen(primary, border) : QPen(QColor(0, 0, 0, 66), border));
    p.setBrush(QColor::fromRgb(color));
    p.drawRoundedRect(r, 8, 8);
    if (selected) {
        // A 20 px white check mark in the middle.
        const QPointF c = rect.center();
        QPainterPath check;
        check.moveTo(c + QPointF(-7, 0));
        check.lineTo(c + QPointF(-2, 6));
        check.lineTo(c + QPointF(8, -6));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(check);
    }
    p.restore();
}

QCoro::Task<QJsonObject> BarColorsEditor::sendSave(core::ApiClient& api)
{
    // The page may be destroyed during the wait, so the answer is stored through this guard and
    // not through the bare object.
    QPointer<BarColorsEditor> self(this);
    QString roomId = this->roomId();
    // The colours are taken before the wait, so edits made while the request runs are not part of
    // it.
    QJsonObject colors = colorsJson();
    const QJsonObject answer = co_await RoomSettingsApi(api).setBarColors(std::move(roomId), std::move(colors));
    if (self)
        self->m_answer = answer;
    // Returned from the local copy, so the caller gets the answer even when the page is gone.
    co_return answer;
}

QVariant BarColorsEditor::savedResult() const
{
    // Before an answer has been stored the key is absent, which gives an invalid QVariant just
    // like an answer without a usable value.
    const QJsonValue value = m_answer.value(QLatin1String("value"));
    // Absent, null or not an object: the room keeps its colours until the server's packet.
    if (!value.isObject())
        return {};
    return value.toObject().toVariantMap();
}

}  // namespace kv::admin
