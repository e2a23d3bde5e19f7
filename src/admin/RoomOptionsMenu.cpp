/*
 * Fills the drop-down afresh on each opening: aboutToShow runs rebuild, which asks the state
 * callback for the current flags, has entriesFor turn them into entries, and wraps each entry in a
 * QWidgetAction that shows an OptionRow. A left click on a row triggers its action, which closes
 * the menu and hands the entry's value to the selection callback. Rows paint their own highlight,
 * from the mouse position or from the "kvActive" property that the menu's hovered signal keeps on
 * the actions.
 */
#include "admin/RoomOptionsMenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidgetAction>

namespace kv::admin {

namespace {

const QColor kLeaveRed(0xE5, 0x39, 0x35);

// One row of the drop-down: glyph, a gap, the label. A click triggers the row's action.
class OptionRow final : public QWidget {
public:
    OptionRow(QWidgetAction* action, const QString& glyph, int glyphPoints, const QString& label, bool red)
        : m_action(action)
    {
        setObjectName(QStringLiteral("optionRow"));
        setMinimumHeight(RoomOptionsMenu::kRowHeight);
        setMinimumWidth(200);
        // Makes Qt repaint the row when the mouse enters or leaves it; paintEvent depends on that
        // for its underMouse() test.
        setAttribute(Qt::WA_Hover);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 20, 0);
        row->setSpacing(RoomOptionsMenu::kGlyphGap);
        m_glyph = new QLabel(glyph, this);
        m_glyph->setObjectName(QStringLiteral("optionGlyph"));
        // The glyph may be the user's own status, so it is shown literally and never parsed as
        // rich text.
        m_glyph->setTextFormat(Qt::PlainText);
        QFont f = m_glyph->font();
        f.setPointSize(glyphPoints);
        m_glyph->setFont(f);
        m_label = new QLabel(label, this);
        m_label->setObjectName(QStringLiteral("optionLabel"));
        m_label->setTextFormat(Qt::PlainText);
        if (red) {
            // Gives "color:#e53935;".
            const QString look = QStringLiteral("color:%1;").arg(kLeaveRed.name());
            m_label->setStyleSheet(look);
            m_glyph->setStyleSheet(look);
        }
        row->addWidget(m_glyph);
        row->addWidget(m_label, 1);
    }
    [[nodiscard]] QLabel* label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // "kvActive" covers a row made current without the mouse, such as by the arrow keys. An
        // action not marked yet has no such property, and the invalid variant reads as false.
        if (!underMouse() && !(m_action && m_action->property("kvActive").toBool()))
            return;
        QPainter p(this);
        // Child widgets are painted after their parent, so the fill lies behind the glyph and the
        // label.
        p.fillRect(rect(), palette().color(QPalette::Highlight).lighter(180));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Letting go outside the row, or with another button, triggers nothing here.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_action)
            m_action->trigger();
    }

private:
    // Owns this row as its default widget, so the row goes when the action does.
    QWidgetAction* m_action;
    QLabel* m_glyph;
    QLabel* m_label;
};

}  // namespace

// Depends on the given state alone and keeps a fixed order. A default State gives audio_settings,
// settings, status, report_room and leave.
QList<RoomOptionsMenu::Entry> RoomOptionsMenu::entriesFor(const State& s)
{
    QList<Entry> out;
    // Label key and value are separate: this entry is labelled "audio_settings" but reports
    // "audio_devices". Likewise the value "settings" means the room's settings, while the entry
    // labelled "settings" reports "user_settings".
    out.append({QStringLiteral("audio_settings"), QStringLiteral("audio_devices"), QStringLiteral("🎧")});
    if (s.identityKnown && s.royal)
        out.append({QStringLiteral("my_profile"), QStringLiteral("my_profile"), QStringLiteral("👤")});
    if (s.canOpenRoomSettings)
        out.append({QStringLiteral("room_settings"), QStringLiteral("settings"), QStringLiteral("🛠️")});
    // A running game shows the entry even to someone who may not start one; a set track does the
    // same for the music entry.
    if (s.canStartGames || s.gameRunning)
        out.append({QStringLiteral("games"), QStringLiteral("games"), QStringLiteral("🎮")});
    if (s.canManageMusic || s.trackSet)
        out.append({QStringLiteral("music_list"), QStringLiteral("music"), QStringLiteral("🎵")});
    out.append({QStringLiteral("settings"), QStringLiteral("user_settings"), QStringLiteral("⚙️")});
    // A missing status and an empty one both show the green circle, so the row always has a glyph.
    const QString status = s.myStatus && !s.myStatus->isEmpty() ? *s.myStatus : QStringLiteral("🟢");
    out.append({QStringLiteral("status"), QStringLiteral("status"), status});
    if (s.canChangeOwnPassword)
        out.append({QStringLiteral("change_password"), QStringLiteral("change_password"), QStringLiteral("🔑")});
    out.append({QStringLiteral("report_room"), QStringLiteral("report_room"), QStringLiteral("🚩")});
    out.append({QStringLiteral("leave"), QStringLiteral("leave"), QStringLiteral("🚪"), true});
    return out;
}

RoomOptionsMenu::RoomOptionsMenu(std::function<State()> state, std::function<void(const QString&)> onSelected,
                                 QWidget* parent)
    : QToolButton(parent), m_state(std::move(state)), m_onSelected(std::move(onSelected)), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("roomOptionsButton"));
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    setStyleSheet(QStringLiteral("QToolButton{padding:8px;border:none;} QToolButton::menu-indicator{image:none;}"));
    setText(QStringLiteral("⋮"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont f = font();
    f.setPointSize(20);
    f.setBold(true);
    setFont(f);
    m_menu->setObjectName(QStringLiteral("roomOptionsMenu"));
    setMenu(m_menu);
    // The signal comes before the menu is shown, so it opens with the new rows. Until the first
    // opening the menu and shownEntries() are empty.
    connect(m_menu, &QMenu::aboutToShow, this, &RoomOptionsMenu::rebuild);
    // Every action is rewritten, so the mark moves off the old one, and every row is repainted, so
    // the old highlight goes as well.
    connect(m_menu, &QMenu::hovered, this, [this](QAction* a) {
        for (QAction* other : m_menu->actions())
            other->setProperty("kvActive", other == a);
        for (QWidget* w : m_menu->findChildren<QWidget*>(QStringLiteral("optionRow")))
            w->update();
    });
    // Leaves m_t as it is; the call is here for the tooltip.
    setTranslator(m_t);
}

// The tooltip changes at once, the entries' labels at the next opening.
void RoomOptionsMenu::setTranslator(const core::Translator& t)
{
    m_t = t;
    setToolTip(t.tr("options"));
}

void RoomOptionsMenu::rebuild()
{
    // Deletes the actions of the last opening, which the menu owns, and their rows with them.
    m_menu->clear();
    m_menu->setLayoutDirection(m_t.textDirection());
    // Without a state callback the ungated entries are still offered.
    m_shown = entriesFor(m_state ? m_state() : State{});
    for (const Entry& e : m_shown) {
        auto* action = new QWidgetAction(m_menu);
        action->setText(m_t.tr(e.labelKey));
        action->setData(e.value);
        const int points = e.value == QLatin1String("status") ? kStatusGlyphPoints : 16;
        action->setDefaultWidget(new OptionRow(action, e.glyph, points, m_t.tr(e.labelKey), e.red));
        // The handler needs its own copy: e refers into m_shown, which the next opening replaces.
        const QString value = e.value;
        connect(action, &QAction::triggered, this, [this, value] {
            m_menu->close();
            // The action runs after the menu has gone; it is never awaited here.
            if (m_onSelected)
                m_onSelected(value);
        });
        m_menu->addAction(action);
    }
}

}  // namespace kv::admin
