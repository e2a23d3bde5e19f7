#pragma once

#include <QPixmap>
#include <QToolButton>

namespace kv::room {

// A control of the room's bars: a 36 px picture in a button of at least 46 x 46, drawn at an
// opacity and, while slashed (a moderator's block), with the red slash over it. A button
// without an action stays visible and disabled.
class StripButton final : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kIcon = 36;
    static constexpr int kMin = 46;

    explicit StripButton(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture, int side = kIcon);
    void setPictureOpacity(double opacity);
    void setSlashed(bool slashed);
    // Enabled exactly while it has an action.
    void setActionEnabled(bool enabled) { setEnabled(enabled); }
    // A small count in a red badge; 0 hides it.
    void setBadge(int count);
    void setMirrored(bool mirrored);

    [[nodiscard]] bool slashed() const { return m_slashed; }
    [[nodiscard]] double pictureOpacity() const { return m_opacity; }
    [[nodiscard]] int badge() const { return m_badge; }
    [[nodiscard]] const QPixmap& picture() const { return m_picture; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    int m_side = kIcon;
    double m_opacity = 1;
    bool m_slashed = false;
    bool m_mirrored = false;
    int m_badge = 0;
};

}  // namespace kv::room
