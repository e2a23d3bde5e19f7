#pragma once

#include <QAbstractButton>
#include <QString>

namespace kv::core {
class DiskImageCache;
class PictureView;
class Spinner;
}

namespace kv::admin {

// One tile of the background picker: the picture (or, for "none", an icon), 0.72 as wide as
// tall with 12 px corners; the selected tile has a 3 px primary border and a check badge; a
// caption strip along the bottom when the caption is not empty; while saving, a dark layer
// with a spinner.
class BackgroundTile final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double kWidthPerHeight = 0.72;

    // pictureUrl empty: the "none" tile. Without a cache the picture shows as failed.
    BackgroundTile(QString value, QString caption, const QString& pictureUrl, core::DiskImageCache* cache,
                   bool selected, QWidget* parent = nullptr);

    [[nodiscard]] const QString& value() const { return m_value; }
    [[nodiscard]] const QString& caption() const { return m_caption; }
    [[nodiscard]] bool hasCaptionStrip() const { return !m_caption.isEmpty(); }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool isNoneTile() const { return m_kind == Kind::none; }
    [[nodiscard]] core::PictureView* picture() const { return m_picture; }
    void setSaving(bool saving);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Overlay;
    enum class Kind { none, picture, unloaded };

    QString m_value;
    QString m_caption;
    bool m_selected;
    bool m_saving = false;
    Kind m_kind = Kind::none;
    core::PictureView* m_picture = nullptr;
    QWidget* m_overlay = nullptr;
    core::Spinner* m_spinner = nullptr;
};

}  // namespace kv::admin
