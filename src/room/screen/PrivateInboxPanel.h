#pragma once

#include "room/screen/PrivateChatInputs.h"
#include "room/screen/PrivateChatLook.h"

#include <QWidget>

class QLabel;
class QListView;
class QToolButton;

namespace kv::room {

class PrivateBar;
class PrivateInboxModel;
class RoomChoiceDialog;

// Every private thread of the room as a tile, as a page over the room: a tap opens the
// thread's panel; the tile's close asks first and then forgets the thread and the name.
class PrivateInboxPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PrivateInboxPanel(PrivateChatInputs inputs, QWidget* parent = nullptr);
    ~PrivateInboxPanel() override;

    // The confirmation; only its "close_chat" closes the thread.
    RoomChoiceDialog* confirmClose(const QString& peer, const QString& name);
    void closeThread(const QString& peer);
    void openThreadAt(int row);
    void closePanel();

    [[nodiscard]] QStringList tiles() const;
    [[nodiscard]] bool tileUnread(int row) const;
    [[nodiscard]] bool tilePresent(int row) const;
    [[nodiscard]] QRect closeButtonRect(int row) const;
    [[nodiscard]] QListView* listView() const { return m_list; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QToolButton* backButton() const { return m_back; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();

    PrivateChatInputs m_inputs;
    PrivateChatLook m_look;
    PrivateBar* m_top = nullptr;
    QToolButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QListView* m_list = nullptr;
    PrivateInboxModel* m_model = nullptr;
    QWidget* m_emptyBox = nullptr;
    QLabel* m_empty = nullptr;
};

}  // namespace kv::room
