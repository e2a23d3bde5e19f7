#pragma once

#include "admin/BarColorDraft.h"
#include "admin/SettingsPage.h"
#include "core/records/RoomSettings.h"

#include <array>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QPainter;
class QPushButton;

namespace kv::admin {

class HueSlider;

// The colours of the room's top and bottom bars: for each a preview, the background swatches
// and hue slider, the gradient switch with the end colour's swatches and slider, and the
// white and black foreground chips. A background chosen while no foreground is set also sets
// the one that reads on it; a chosen foreground stays. Ends with the server's "value", null
// when the answer has none (or it is not an object).
class BarColorsEditor final : public SettingsPage {
    Q_OBJECT
public:
    enum class Bar { top, bottom };

    BarColorsEditor(QWidget& window, core::ApiClient& api, QString roomId, const std::optional<core::BarColors>& current,
                    core::AppLang language);
    ~BarColorsEditor() override;

    [[nodiscard]] const BarColorDraft& draft(Bar bar) const { return m_drafts[index(bar)]; }
    void setBackground(Bar bar, QRgb color);
    void setBackgroundEnd(Bar bar, QRgb color);
    void setForeground(Bar bar, QRgb color);
    void setGradient(Bar bar, bool on);
    // The body Save sends: {"top": bar object, "bottom": bar object}.
    [[nodiscard]] QJsonObject colorsJson() const;

    // ---- what tests look at ----
    // A background swatch (end: the gradient's end colour swatches), 0 to 29.
    [[nodiscard]] QAbstractButton* swatchButton(Bar bar, bool end, int index) const;
    [[nodiscard]] QPushButton* foregroundChip(Bar bar, bool white) const;
    [[nodiscard]] QCheckBox* gradientSwitch(Bar bar) const;
    [[nodiscard]] HueSlider* slider(Bar bar, bool end) const;
    [[nodiscard]] QWidget* previewStrip(Bar bar) const;
    [[nodiscard]] QWidget* endColors(Bar bar) const;

    // One bar's section: heading, preview, swatches, slider, gradient switch and end colours,
    // foreground chips.
    QWidget* barSection(Bar bar);
    // A 48 px strip with an 8 px radius in the draft's background (or its gradient), and the
    // icon and text in its foreground.
    static void preview(QPainter& painter, const QRectF& rect, const BarColorDraft& draft, const QPalette& palette,
                        const QString& text);
    // A 40 x 40 swatch with an 8 px radius; selected: a 3 px border in the primary colour and a
    // white check mark.
    static void swatch(QPainter& painter, const QRectF& rect, QRgb color, bool selected, const QColor& primary);

protected:
    QCoro::Task<QJsonObject> sendSave(core::ApiClient& api) override;
    [[nodiscard]] QVariant savedResult() const override;

private:
    struct Section;
    static int index(Bar bar) { return bar == Bar::top ? 0 : 1; }
    void refresh(Bar bar);

    std::array<BarColorDraft, 2> m_drafts;
    std::array<std::unique_ptr<Section>, 2> m_sections;
    QJsonObject m_answer;
};

}  // namespace kv::admin
