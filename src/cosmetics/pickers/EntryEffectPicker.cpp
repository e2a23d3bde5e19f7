/*
 * Offers entry videos in a two-column grid, where a tap only moves the selection and the save
 * button answers with it. The play button runs preview(), a coroutine that fetches the file, opens
 * a player and has its frames painted as the tile's background. At most one preview player is held
 * at a time. m_previewRun numbers the previews and m_alive marks the end of the sheet, so a
 * coroutine that resumes late can tell that its turn is over.
 */
#include "cosmetics/pickers/EntryEffectPicker.h"

#include "core/ui/Snackbar.h"
#include "cosmetics/pickers/PickerTile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::cosmetics {

namespace {
const QString kNone = QStringLiteral("__none__");
const QColor kAmber(0xFF, 0xB3, 0x00);

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
}  // namespace

// A missing or empty current id selects the none tile.
EntryEffectPicker::EntryEffectPicker(QList<QVariantMap> entries, std::optional<QString> current,
                                     const core::Translator& t, EntryEffectOverlay::FileSource files,
                                     EffectPlayerFactory players, QWidget* parent)
    : PickerSheet({0.82, 0.50, 0.95}, parent),
      m_entries(std::move(entries)),
      m_t(t),
      m_files(std::move(files)),
      m_players(std::move(players)),
      m_selected(current && !current->isEmpty() ? *current : kNone)
{
    setObjectName(QStringLiteral("EntryEffectPicker"));
    QLabel* title = plainLabel(QStringLiteral("🎬 ") + t.tr("entry_pick_title"), this);
    title->setObjectName(QStringLiteral("pickerTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    body()->addWidget(title);
    QLabel* hint = plainLabel(t.tr("entry_pick_hint"), this);
    hint->setWordWrap(true);
    body()->addWidget(hint);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* grid = new QWidget(scroll);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(10);
    scroll->setWidget(grid);
    body()->addWidget(scroll, 1);

    const PickerTile::Look look{kAmber, 2.4, QColor(255, 255, 255, 40), 1, true, 14};
    // Adds the next tile to the grid. entryIndex points into m_entries; a negative one means there
    // is no video, so the tile gets no play button.
    auto addTile = [&](const QString& id, const QString& name, int entryIndex) {
        auto* tile = new PickerTile(id, look, 0.72, grid);
        tile->setSelected(id == m_selected);
        QLabel* poster = plainLabel(QStringLiteral("🎞"), tile);
        poster->setObjectName(QStringLiteral("tilePoster"));
        poster->setAlignment(Qt::AlignCenter);
        QFont f = poster->font();
        f.setPixelSize(30);
        poster->setFont(f);
        tile->column()->addWidget(poster, 1);
        QLabel* label = plainLabel(name, tile);
        label->setObjectName(QStringLiteral("tileName"));
        label->setWordWrap(true);
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
        tile->column()->addWidget(label);
        if (entryIndex >= 0) {
            auto* play = new QPushButton(QStringLiteral("▶"), tile);
            play->setObjectName(QStringLiteral("previewButton"));
            play->setFixedSize(32, 32);
            play->setStyleSheet(QStringLiteral("border-radius: 16px; background: rgba(0,0,0,0.55); color: white;"));
            tile->column()->addWidget(play, 0, Qt::AlignRight);
            // The button takes its own clicks, so previewing a video does not select it. The task
            // is dropped because preview() handles its failures itself and checks after each wait
            // whether it still counts.
            connect(play, &QPushButton::clicked, this, [this, entryIndex] { (void)preview(entryIndex); });
        }
        const int i = int(m_tiles.size());
        layout->addWidget(tile, i / 2, i % 2);
        m_tiles.append(tile);
        connect(tile, &QAbstractButton::clicked, this, [this, id] { select(id); });
    };
    // The none tile goes first, which puts entry i at tile i + 1; preview() relies on that shift.
    addTile(kNone, t.tr("entry_none"), -1);
    for (int i = 0; i < m_entries.size(); ++i) {
        const QVariantMap& e = m_entries.at(i);
        addTile(e.value(QStringLiteral("id")).toString(), e.value(QStringLiteral("name")).toString(), i);
    }

    auto* footer = new QHBoxLayout;
    m_cancel = new QPushButton(t.tr("cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = new QPushButton(t.tr("save"), this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setStyleSheet(QStringLiteral("background: #FFB300; color: black; border-radius: 10px; padding: 8px 16px;"));
    footer->addWidget(m_cancel);
    footer->addWidget(m_save, 1);
    body()->addLayout(footer);
    // Cancel answers with no value, while saving the none tile answers "__none__", so the receiver
    // can tell "no change" from "no entry video".
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(std::nullopt); });
    connect(m_save, &QPushButton::clicked, this, [this] { answer(m_selected); });
}

EntryEffectPicker::~EntryEffectPicker()
{
    *m_alive = false;
    // The base destructor emits finished without calling onClosing(), so the player has to be shut
    // down here too.
    stopPreview();
}

void EntryEffectPicker::select(const QString& id)
{
    m_selected = id;
    for (PickerTile* tile : m_tiles)
        tile->setSelected(tile->value() == id);
}

void EntryEffectPicker::showPreviewIn(int tileIndex)
{
    // value() gives null for an index out of range, where at() would assert.
    PickerTile* tile = m_tiles.value(tileIndex);
    if (!tile || !m_preview)
        return;
    // The callback belongs to the player, not to the tile; the QPointer turns null when the tile
    // is deleted, and later frames are then ignored.
    QPointer<PickerTile> guard(tile);
    m_preview->setFrameCallback([guard] {
        if (guard)
            guard->update();
    });
    // The looping video, cropped to cover the tile, in place of the poster.
    tile->background = [this, id = tile->value()](QPainter& p, const QRectF& box) {
        // This painter stays on the tile after its preview ends. The id test keeps a tile
        // previewed earlier from drawing the next entry's video; it shows the faint fill instead.
        const QImage frame = m_preview && m_previewedId == id ? m_preview->currentFrame() : QImage();
        if (frame.isNull() || frame.width() <= 0 || frame.height() <= 0) {
            p.fillRect(box, QColor(255, 255, 255, 14));
            return;
        }
        // The larger ratio covers the box: a 400x400 frame in a 100x200 box takes max(0.25, 0.5) =
        // 0.5 and becomes 200x200, 50 px over on the left and right.
        const double scale = std::max(box.width() / frame.width(), box.height() / frame.height());
        const QSizeF shown = QSizeF(frame.size()) * scale;
        p.drawImage(QRectF(box.center() - QPointF(shown.width() / 2, shown.height() / 2), shown), frame);
    };
    tile->update();
}

void EntryEffectPicker::stopPreview()
{
    if (m_preview) {
        // The callback is removed before the player is disposed of, so teardown cannot ask a tile
        // to repaint.
        m_preview->setFrameCallback({});
        m_preview->dispose();
        m_preview.reset();
    }
}

void EntryEffectPicker::onClosing()
{
    // Makes a preview still waiting for its file or player outdated; otherwise it could start
    // playing after the sheet has answered.
    ++m_previewRun;
    stopPreview();
}

QCoro::Task<> EntryEffectPicker::preview(int index)
{
    if (index < 0 || index >= m_entries.size())
        co_return;
    const QString url = m_entries.at(index).value(QStringLiteral("video_url")).toString();
    if (url.isEmpty())
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    // Taken before the first wait. A later preview or onClosing() raises the counter, and this run
    // then no longer matches it.
    const quint64 run = ++m_previewRun;
    stopPreview();
    m_previewedId = m_entries.at(index).value(QStringLiteral("id")).toString();
    update();
    std::optional<QString> file;
    // An exception leaves file empty, so a failed fetch ends in the same message as one that
    // returned nothing.
    try {
        file = co_await m_files(url);
    } catch (...) {
    }
    // alive comes first, because m_previewRun may be read only while the sheet exists.
    if (!*alive || run != m_previewRun)
        co_return;
    if (!file) {
        m_previewedId.reset();
        if (window())
            core::Snackbar::show(*window(), m_t.tr("entry_preview_failed"));
        co_return;
    }
    std::unique_ptr<EffectPlayer> player = m_players();
    EffectPlayer* raw = player.get();
    // The member owns the player before open() is awaited, so stopPreview() can end it during the
    // wait. After that wait raw may dangle, and it is used only once the check below has passed.
    m_preview = std::move(player);
    try {
        EffectVideoSource source;
        source.file = *file;
        co_await raw->open(source);
        if (!*alive || run != m_previewRun)
            co_return;  // the player went with the sheet or the next preview
        raw->setMuted(true);
        raw->setLooping();
        showPreviewIn(index + 1);
        raw->play();
        update();
    } catch (...) {
        // A failure in an outdated run must not stop the newer preview or clear its id.
        if (!*alive || run != m_previewRun)
            co_return;
        stopPreview();
        m_previewedId.reset();
    }
}

}  // namespace kv::cosmetics
