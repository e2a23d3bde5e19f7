#pragma once

#include "cosmetics/effects/EffectPlayer.h"
#include "cosmetics/effects/EntryEffectOverlay.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>

namespace kv::profile {

// One story's video, played once: the clip's bytes are fetched by the app's own downloader
// (https only, http only to this machine, a size cap) into a file, then played by the effects'
// fixed pipeline. done() once it ends; an error shows its text instead and ends nothing.
class StoryVideo final : public QWidget {
    Q_OBJECT
public:
    StoryVideo(QString url, cosmetics::EntryEffectOverlay::FileSource files, cosmetics::EffectPlayerFactory players,
               QWidget* parent = nullptr);
    ~StoryVideo() override;

    [[nodiscard]] const QString& url() const { return m_url; }
    [[nodiscard]] const QString& errorText() const { return m_error; }
    [[nodiscard]] bool playing() const { return m_player && m_player->isPlaying(); }

Q_SIGNALS:
    void done();
    void failed(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> start();
    void fail(const QString& text);
    void release();

    QString m_url;
    cosmetics::EntryEffectOverlay::FileSource m_files;
    cosmetics::EffectPlayerFactory m_players;
    std::unique_ptr<cosmetics::EffectPlayer> m_player;
    QString m_error;
    bool m_done = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
