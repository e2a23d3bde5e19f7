#pragma once

#include <QScrollArea>

namespace kv::core {

// A scroll area that lets what is behind it show through, with the themed thin scroll bar.
// QScrollArea::setWidget turns on the content's background fill; Qt then counts the content as
// opaque and does not repaint what lies under it, so a content that paints no background of its
// own leaves the earlier screen's pixels behind. setContent turns the fill off again.
class ScrollPane final : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollPane(QWidget* parent = nullptr);

    void setContent(QWidget* content);
};

}  // namespace kv::core
