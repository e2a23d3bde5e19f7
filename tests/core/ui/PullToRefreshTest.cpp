// The desktop pull-to-refresh: F5, or three wheel notches up while the list is at its top.
#include "core/ui/PullToRefresh.h"

#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Sends one wheel event with an angle delta only; the pixel delta is empty. Qt counts 120 as one
// notch of a usual mouse wheel, positive when turned away from the user. sendEvent() delivers at
// once, so the effect can be checked right after the call.
void wheel(QWidget* viewport, int dy)
{
    const QPointF at(20, 20);
    QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &e);
}

struct PullCase {
    const char* name;
    bool active;
    QList<int> wheels;
    bool f5;
    int refreshes;
};

class PullToRefreshTest : public ::testing::TestWithParam<PullCase> {};

TEST_P(PullToRefreshTest, AsksForARefreshOnlyAfterAFirmPullOrF5)
{
    // Two short rows fit in the 200-pixel view, so the list cannot scroll and stays at its top for
    // all the gestures.
    QStringListModel model(QStringList{"a", "b"});
    QListView view;
    view.setModel(&model);
    view.resize(200, 200);
    view.show();
    auto* pull = new kv::core::PullToRefresh(view);
    pull->setActive(GetParam().active);
    // Connected before any input is sent, since a spy counts only signals emitted after it was
    // made.
    QSignalSpy spy(pull, &kv::core::PullToRefresh::refreshRequested);
    for (int dy : GetParam().wheels)
        wheel(view.viewport(), dy);
    if (GetParam().f5)
        QTest::keyClick(&view, Qt::Key_F5);
    EXPECT_EQ(spy.count(), GetParam().refreshes);
}

// Three notches make one refresh and the count then starts over, so six make two. In
// downBreaksThePull the last notch up follows a notch down, which leaves too little for a refresh.
// The inactive case sends both a full pull and F5, and neither may ask.
INSTANTIATE_TEST_SUITE_P(
    Gestures, PullToRefreshTest,
    ::testing::Values(PullCase{"threeNotches", true, {120, 120, 120}, false, 1},
                      PullCase{"twoNotches", true, {120, 120}, false, 0},
                      PullCase{"sixNotches", true, {120, 120, 120, 120, 120, 120}, false, 2},
                      PullCase{"downBreaksThePull", true, {120, 120, -120, 120}, false, 0},
                      PullCase{"f5", true, {}, true, 1},
                      PullCase{"inactive", false, {120, 120, 120}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
