// A screen list cuts each shape to the clip in force when it was added: clips nest by intersecting,
// and the screen's own clip outlasts any number of pops.
#include "platform/render/ScreenDrawList.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;

TEST(ScreenDrawList, ClipsNestByIntersectingAndTheScreenOutlastsEveryPop) {
    engine::ScreenDrawList list;
    list.begin(200, 100, nullptr);
    engine::FilledRect shape{{0, 0, 10, 10}, glm::vec4(1.0f)};
    list.add(shape);
    list.pushClip({50, -20, 300, 60});
    list.add(shape);
    list.pushClip({0, 40, 80, 90});
    list.add(shape);
    list.popClip();
    list.add(shape);
    list.popClip();
    list.popClip(); // one too many
    list.add(shape);
    std::vector<Rect> clips;
    for (const auto& item : list.items()) clips.push_back(item.clip);
    std::vector<Rect> want{{0, 0, 200, 100}, {50, 0, 200, 60}, {50, 40, 80, 60}, {50, 0, 200, 60}, {0, 0, 200, 100}};
    EXPECT_EQ(clips, want);

    list.begin(300, 150, nullptr);
    EXPECT_TRUE(list.items().empty());
    list.add(shape);
    EXPECT_EQ(list.items()[0].clip, (Rect{0, 0, 300, 150})) << "a new frame starts on the new screen";
}

} // namespace
