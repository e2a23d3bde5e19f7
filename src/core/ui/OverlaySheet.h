#pragma once

#include "core/ui/ModalOverlay.h"

namespace kv::core {

// A modal card over a dimmed page: at the bottom (a sheet) or in the middle (an alert, in the
// message card's look). A tap on the dimmed area, or Escape without a cancel button, asks to
// close it. Either the router holds it as a popup and pops it, or showOver() puts it over a
// window and it closes (and deletes) itself.
class OverlaySheet final : public ModalOverlay {
    Q_OBJECT
public:
    enum class Placement { bottom, center };

    OverlaySheet(QWidget* content, Placement placement, QWidget* parent = nullptr);

    // Over the context's window, sized with it; closes itself on an outside tap when
    // dismissible. Null without a context, and null (the content deleted) while a sheet with
    // the same key (by default the content's object name) is shown there.
    static OverlaySheet* showOver(QWidget* context, QWidget* content, Placement placement, bool dismissible = true,
                                  const QString& key = {});

    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] QWidget* card() const { return m_card; }
    // Hides and deletes the sheet (once); emits closed().
    void closeSheet();

Q_SIGNALS:
    void outsideTapped();
    void closed();
    // Taken off the screen by its owner (closed, or popped by the router), whenever it is
    // deleted later.
    void dismissed();

protected:
    void onCancel() override { Q_EMIT outsideTapped(); }
    void onOutsideTap() override { Q_EMIT outsideTapped(); }
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_card;
    QWidget* m_content;
    bool m_closing = false;
};

}  // namespace kv::core
