// The chips' layout: rows wrap at the width, and a right-to-left widget starts on the right.
#include "core/ui/FlowLayout.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// rows is the number of rows expected for five chips at that width.
struct FlowCase {
    Qt::LayoutDirection direction;
    int width;
    int rows;
};
class FlowLayoutRows : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowLayoutRows, WrapsAtTheWidthAndMirrorsRightToLeft)
{
    QWidget host;
    host.setLayoutDirection(GetParam().direction);
    auto* flow = new kv::core::FlowLayout(&host, 8, 8);
    QList<QPushButton*> chips;
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(&host);
        b->setFixedSize(100, 30);
        flow->addWidget(b);
        chips.append(b);
    }
    // The host is never shown, so no layout pass runs by itself: the height is asked for and the
    // geometry set by hand.
    host.resize(GetParam().width, flow->heightForWidth(GetParam().width));
    flow->setGeometry(host.rect());
    QSet<int> tops;
    for (QPushButton* b : chips) {
        // Chips in one row share a top, so the number of distinct tops is the number of rows.
        tops.insert(b->geometry().top());
        EXPECT_GE(b->geometry().left(), 0);
        // QRect::right() is left + width - 1, so the last column inside the host is width - 1.
        EXPECT_LE(b->geometry().right(), GetParam().width - 1);
    }
    EXPECT_EQ(tops.size(), GetParam().rows);
    // Gaps lie only between rows: two rows give 2 * 30 + 8 = 68.
    EXPECT_EQ(flow->heightForWidth(GetParam().width), GetParam().rows * 30 + (GetParam().rows - 1) * 8);
    const QRect first = chips.first()->geometry();
    if (GetParam().direction == Qt::RightToLeft)
        EXPECT_EQ(first.right(), GetParam().width - 1);
    else
        EXPECT_EQ(first.left(), 0);
}

// Five chips need 5 * 100 + 4 * 8 = 532, which fits in 600. At 330 three fit (316) and two wrap;
// at 100 each chip has its own row.
INSTANTIATE_TEST_SUITE_P(Table, FlowLayoutRows,
                         ::testing::Values(FlowCase{Qt::LeftToRight, 600, 1}, FlowCase{Qt::LeftToRight, 330, 2},
                                           FlowCase{Qt::RightToLeft, 330, 2}, FlowCase{Qt::RightToLeft, 100, 5}));

}  // namespace
