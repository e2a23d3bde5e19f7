#pragma once

#include "core/i18n/Translator.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace kv::settings {

// The bottom sheet of chat text colours: the default swatch first, then the fixed colours.
class FontColorSheet final : public QWidget {
    Q_OBJECT
public:
    using Choose = std::function<void(std::optional<QString> hex)>;

    FontColorSheet(const core::Translator& t, const std::vector<QColor>& colors, std::optional<QString> current,
                   Choose choose, std::function<void()> dismiss, QWidget* parent = nullptr);

    // Swatch 0 is the default; swatch i > 0 is colour i - 1.
    [[nodiscard]] QToolButton* swatch(int i) const;
    [[nodiscard]] int markedSwatch() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<QToolButton*> m_swatches;
    int m_marked = -1;
    QWidget* m_card;
    std::function<void()> m_dismiss;
};

}  // namespace kv::settings
