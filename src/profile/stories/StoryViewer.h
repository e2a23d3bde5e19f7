#pragma once

#include "core/i18n/Translator.h"
#include "cosmetics/effects/EffectPlayer.h"
#include "cosmetics/effects/EntryEffectOverlay.h"
#include "profile/stories/StoryItem.h"
#include "profile/stories/StoryVideo.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace kv::core {
class ApiClient;
class DiskImageCache;
class PictureView;
}  // namespace kv::core

namespace kv::profile {

// A member's stories, full page on black: bars (bright up to the current one), the picture,
// video or text, its caption; a tap on the right half (of the screen as it is, whatever the
// language's direction) goes on and closes after the last, the left half goes back. The owner
// has a bar with the viewers and delete.
class StoryViewer final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::reference_wrapper<core::ApiClient> api;
        core::Translator translator;
        core::DiskImageCache* pictures = nullptr;
        cosmetics::EntryEffectOverlay::FileSource videoFiles;
        cosmetics::EffectPlayerFactory videoPlayers;
        // Takes the viewer away.
        std::function<void(QWidget*)> close;
    };
    struct Params {
        QString userId;
        bool isOwn = false;
        std::optional<QString> viewerName;
    };

    StoryViewer(Services services, Params params, QWidget* parent = nullptr);
    ~StoryViewer() override;

    QCoro::Task<> load();
    void next();
    void previous();
    void closeViewer();
    QCoro::Task<> showViewers();
    QCoro::Task<> deleteCurrent();

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool closed() const { return m_closed; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] const QList<StoryItem>& stories() const { return m_stories; }
    // Bright bars, then all bars (what the row of bars shows).
    [[nodiscard]] std::pair<int, int> bars() const;
    [[nodiscard]] QWidget* shownPage() const;
    [[nodiscard]] QLabel* storyText() const { return m_text; }
    [[nodiscard]] QLabel* caption() const { return m_caption; }
    [[nodiscard]] StoryVideo* video() const { return m_video; }
    [[nodiscard]] core::PictureView* picture() const { return m_picture; }
    [[nodiscard]] QWidget* ownerBar() const { return m_ownerBar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showStory();
    void failed(const QString& reason);

    Services m_services;
    Params m_params;
    QList<StoryItem> m_stories;
    int m_index = 0;
    bool m_loading = true;
    bool m_closed = false;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_loadingPage = nullptr;
    QWidget* m_emptyPage = nullptr;
    QWidget* m_storyPage = nullptr;
    QWidget* m_media = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_caption = nullptr;
    core::PictureView* m_picture = nullptr;
    QPointer<StoryVideo> m_video;
    QToolButton* m_close = nullptr;
    QWidget* m_ownerBar = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
