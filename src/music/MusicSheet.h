#pragma once

#include "music/MusicSheetState.h"
#include "music/MusicTrack.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kv::core {
class ApiClient;
}

namespace kv::music {

class MusicController;

// The room's song list in a bottom sheet: every viewer sees the playlist and mutes music for
// himself; a manager also starts and stops songs for the room, deletes and adds them. A start
// or stop is a request to the server only: what sounds changes with the server's message.
class MusicSheet final : public QWidget {
    Q_OBJECT
public:
    struct PickedSong {
        QString fileName;
        QByteArray bytes;
    };
    // One audio file picked with its bytes; none when the pick was cancelled.
    using SongPicker = std::function<std::optional<PickedSong>(QWidget* parent)>;
    using DurationProbe = std::function<QCoro::Task<std::optional<int>>(QByteArray bytes, QString extension)>;
    struct Deps {
        SongPicker picker;     // none: the platform's file dialog
        DurationProbe probe;   // none: probeAudioDuration on GStreamer
    };

    MusicSheet(QString roomId, core::ApiClient& api, MusicController& controller, bool canManage, Deps deps = {},
               QWidget* parent = nullptr);
    ~MusicSheet() override;

    [[nodiscard]] const MusicSheetState& state() const { return m_state; }
    [[nodiscard]] bool canManage() const { return m_canManage; }

    QCoro::Task<> reload();
    QCoro::Task<> togglePlay(MusicTrack track);
    QCoro::Task<> deleteTrack(MusicTrack track);
    QCoro::Task<> uploadTrack();
    void setStatus(const QString& text, bool ok = false);

    // The Arabic line for an upload's error text: the first of the six codes it contains.
    [[nodiscard]] static QString uploadErrorText(const QString& errorText);
    // The file dialog for one song (mp3, m4a, mp4, aac, ogg), read whole.
    [[nodiscard]] static std::optional<PickedSong> pickSongFile(QWidget* parent);

    // ---- what tests look at ----
    [[nodiscard]] QPushButton* muteButton() const { return m_mute; }
    [[nodiscard]] QPushButton* addButton() const { return m_add; }
    [[nodiscard]] QLabel* statusLabel() const { return m_statusText; }
    [[nodiscard]] QWidget* statusBox() const { return m_statusBox; }
    [[nodiscard]] QWidget* listSpinner() const { return m_listSpinner; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    // The rows in playlist order ("musicTrackRow", with "trackTitle", "trackSubtitle",
    // "playButton", "deleteButton" inside).
    [[nodiscard]] QList<QWidget*> rows() const;

Q_SIGNALS:
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    void rebuildRows();
    [[nodiscard]] bool audible(const MusicTrack& t) const;
    [[nodiscard]] bool loadingThis(const MusicTrack& t) const;

    QString m_roomId;
    core::ApiClient& m_api;
    QPointer<MusicController> m_controller;
    bool m_canManage;
    Deps m_deps;
    MusicSheetState m_state;
    bool m_started = false;

    QPushButton* m_mute = nullptr;
    QWidget* m_listSpinner = nullptr;
    QWidget* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_statusBox = nullptr;
    QLabel* m_statusIcon = nullptr;
    QLabel* m_statusText = nullptr;
    QPushButton* m_add = nullptr;
};

}  // namespace kv::music
