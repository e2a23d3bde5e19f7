#pragma once

#include "admin/BackgroundRow.h"
#include "admin/SettingsPage.h"

#include <optional>

class QLabel;

namespace kv::core {
class DiskImageCache;
class Spinner;
}

namespace kv::admin {

class BackgroundTile;

// The room's background from the server's catalogue for the room: a two-column grid with
// "none" first, then one tile per row. A tap saves at once (there is no Save button), one save
// at a time: taps while one runs are ignored. The catalogue is asked for once per opening; a
// failure leaves its text and no tiles. Ends with the saved value.
class RoomBackgroundPicker final : public SettingsPage {
    Q_OBJECT
public:
    enum class Catalogue { loading, failed, loaded };

    RoomBackgroundPicker(QWidget& window, core::ApiClient& api, QString roomId, QString current,
                         core::DiskImageCache* pictures, core::AppLang language);

    // Saves a tile's value, unless another save runs.
    void save(const QString& value);
    void markSaving(const QString& value);
    void clearSaving();

    [[nodiscard]] Catalogue catalogue() const { return m_catalogue; }
    [[nodiscard]] const std::optional<QString>& savingValue() const { return m_saving; }
    [[nodiscard]] const QList<BackgroundTile*>& tiles() const { return m_tiles; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] const QString& current() const { return m_current; }

Q_SIGNALS:
    void catalogueSettled();

protected:
    QCoro::Task<QJsonObject> sendSave(core::ApiClient& api) override;
    [[nodiscard]] QVariant savedResult() const override { return m_pending; }

private:
    QCoro::Task<> loadCatalogue(core::ApiClient& api);
    void showRows(const QList<BackgroundRow>& rows);
    void showError(const QString& text);

    QString m_current;
    core::DiskImageCache* m_pictures;
    Catalogue m_catalogue = Catalogue::loading;
    std::optional<QString> m_saving;
    QString m_pending;
    QList<BackgroundTile*> m_tiles;
    core::Spinner* m_spinner = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_grid = nullptr;
};

}  // namespace kv::admin
