#pragma once

#include "core/i18n/Translator.h"

#include <QList>
#include <QString>
#include <QToolButton>

#include <functional>
#include <optional>

class QMenu;

namespace kv::admin {

// The room's options button: a drop-down whose entries are made anew each time it opens, so
// the gates are read at that moment. Choosing an entry hands its value to onSelected.
class RoomOptionsMenu final : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 48;
    static constexpr int kGlyphGap = 12;
    static constexpr int kStatusGlyphPoints = 18;

    // What the entries depend on, read from the room page when the menu opens.
    struct State {
        bool identityKnown = false;  // my own participant is in the SFU room
        bool royal = false;          // ... and royal
        bool canOpenRoomSettings = false;
        bool canStartGames = false;
        bool gameRunning = false;
        bool canManageMusic = false;
        bool trackSet = false;
        std::optional<QString> myStatus;
        bool canChangeOwnPassword = false;
    };
    struct Entry {
        QString labelKey;
        QString value;
        QString glyph;
        bool red = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    [[nodiscard]] static QList<Entry> entriesFor(const State& state);

    RoomOptionsMenu(std::function<State()> state, std::function<void(const QString&)> onSelected,
                    QWidget* parent = nullptr);

    void setTranslator(const core::Translator& t);
    [[nodiscard]] QMenu* dropDown() const { return m_menu; }
    // The entries the menu shows now (after it was opened).
    [[nodiscard]] const QList<Entry>& shownEntries() const { return m_shown; }

private:
    void rebuild();

    std::function<State()> m_state;
    std::function<void(const QString&)> m_onSelected;
    core::Translator m_t;
    QMenu* m_menu;
    QList<Entry> m_shown;
};

}  // namespace kv::admin
