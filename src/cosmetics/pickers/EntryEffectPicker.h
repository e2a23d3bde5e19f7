#pragma once

#include "core/i18n/Translator.h"
#include "cosmetics/effects/EffectPlayer.h"
#include "cosmetics/effects/EntryEffectOverlay.h"
#include "cosmetics/pickers/PickerSheet.h"

#include <QList>
#include <QVariantMap>

#include <memory>

class QPushButton;

namespace kv::cosmetics {

class PickerTile;

// The entry videos to choose from, each with a looping preview; answers the selected id, or
// "__none__" for the none tile, when saved.
class EntryEffectPicker final : public PickerSheet {
    Q_OBJECT
public:
    EntryEffectPicker(QList<QVariantMap> entries, std::optional<QString> current, const core::Translator& t,
                      EntryEffectOverlay::FileSource files, EffectPlayerFactory players, QWidget* parent = nullptr);
    ~EntryEffectPicker() override;

    // Plays the entry's video in its tile, looping; stops the one playing before.
    QCoro::Task<> preview(int index);
    [[nodiscard]] const std::optional<QString>& previewedId() const { return m_previewedId; }
    [[nodiscard]] EffectPlayer* previewPlayer() const { return m_preview.get(); }
    [[nodiscard]] const QString& selectedId() const { return m_selected; }
    [[nodiscard]] const QList<PickerTile*>& tiles() const { return m_tiles; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

protected:
    void onClosing() override;

private:
    void select(const QString& id);
    void stopPreview();
    void showPreviewIn(int tileIndex);

    QList<QVariantMap> m_entries;
    core::Translator m_t;
    EntryEffectOverlay::FileSource m_files;
    EffectPlayerFactory m_players;
    QList<PickerTile*> m_tiles;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_selected;
    std::unique_ptr<EffectPlayer> m_preview;
    std::optional<QString> m_previewedId;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    quint64 m_previewRun = 0;
};

}  // namespace kv::cosmetics
