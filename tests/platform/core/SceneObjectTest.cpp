// Scene objects: activation, hierarchy, find by name, component lookup, references and destruction.
#include "support/TestScenes.h"

#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::scenesOf;

namespace {

struct SceneObjects : ::testing::Test {
    Engine engine{scenesOf({[](Engine& e) {
        auto& root = e.createObject("Root");
        auto& panel = e.createObject("Panel", &root);
        e.createObject("Label", &panel).addComponent<Text>();
        e.createObject("Hidden", &root).setActive(false);
    }})};
    void SetUp() override { engine.step(); }
    GameObject& root() { return *engine.activeScene().findRoot("Root"); }
};

TEST_F(SceneObjects, FindByNameSeesOnlyObjectsActiveInTheHierarchy) {
    EXPECT_NE(engine.find("Label"), nullptr);
    EXPECT_EQ(engine.find("Hidden"), nullptr);
    root().findChild("Panel")->setActive(false);
    EXPECT_EQ(engine.find("Label"), nullptr) << "an inactive ancestor hides the label";
    EXPECT_FALSE(engine.find("Root")->findChild("Panel")->child(0)->activeInHierarchy());
    EXPECT_TRUE(engine.find("Root")->findChild("Panel")->child(0)->activeSelf());
    EXPECT_EQ(engine.find("Nothing"), nullptr);
}

TEST_F(SceneObjects, FindByNameFollowsRenamesAndSkipsAnInactiveTwin) {
    auto& twin = engine.createObject("Label");
    twin.setActive(false);
    EXPECT_EQ(engine.find("Label"), root().findChild("Panel")->child(0));
    twin.setActive(true);
    root().findChild("Panel")->child(0)->setName("Renamed");
    EXPECT_EQ(engine.find("Label"), &twin);
    EXPECT_NE(engine.find("Renamed"), nullptr);
}

TEST_F(SceneObjects, DirectChildrenAreFoundByNameActiveOrNotAndByPosition) {
    EXPECT_NE(root().findChild("Hidden"), nullptr);
    EXPECT_EQ(root().findChild("Label"), nullptr) << "only direct children";
    EXPECT_EQ(root().child(1)->name(), "Hidden");
    EXPECT_EQ(root().child(1)->siblingIndex(), 1u);
    EXPECT_EQ(root().child(2), nullptr);
}

TEST_F(SceneObjects, ComponentsAreFoundOnSelfDescendantsAndParents) {
    GameObject& label = *engine.find("Label");
    EXPECT_EQ(root().getComponent<Text>(), nullptr);
    EXPECT_EQ(root().getComponentInChildren<Text>(), label.getComponent<Text>());
    EXPECT_EQ(label.getComponentInParent<Text>(), label.getComponent<Text>());
    root().findChild("Hidden")->addComponent<Slider>();
    EXPECT_EQ(root().getComponentInChildren<Slider>(), nullptr) << "inactive descendants are skipped";
    EXPECT_NE(root().getComponentInChildren<Slider>(true), nullptr);
    EXPECT_EQ(label.getComponent<Text>()->typeName(), "Text");
}

TEST_F(SceneObjects, DestroyHappensAtTheEndOfTheFrameAndReferencesThenReadEmpty) {
    GameObject& panel = *root().findChild("Panel");
    Ref<GameObject> panelRef(panel);
    Ref<Text> labelText(panel.child(0)->getComponent<Text>());
    engine.destroy(panel);
    EXPECT_TRUE(panelRef) << "still usable until the end of the frame";
    EXPECT_NE(engine.find("Panel"), nullptr);
    engine.step();
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(labelText) << "components of the destroyed tree read as gone too";
    EXPECT_EQ(engine.find("Label"), nullptr);
    EXPECT_EQ(root().childCount(), 1u);
}

TEST_F(SceneObjects, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> hidden(root().findChild("Hidden"));
    engine.destroy(*hidden, 0.5);
    engine.setTimeScale(0.0f);
    engine.stepSeconds(2.0);
    EXPECT_TRUE(hidden) << "no scaled time passes while the time scale is 0";
    engine.setTimeScale(1.0f);
    engine.stepSeconds(0.45);
    EXPECT_TRUE(hidden);
    engine.stepSeconds(0.1);
    EXPECT_FALSE(hidden);
}

TEST_F(SceneObjects, KeptObjectsSurviveASceneLoadAndTheRestIsReplaced) {
    Ref<GameObject> kept(engine.find("Panel"));
    engine.keepAcrossLoads(*kept);
    Ref<GameObject> label(engine.find("Label"));
    engine.reloadScene();
    engine.step();
    EXPECT_TRUE(kept) << "the whole tree of the kept object stays";
    EXPECT_TRUE(label);
    EXPECT_EQ(kept->scene(), &engine.keptScene());
    EXPECT_NE(engine.find("Root"), nullptr) << "the reloaded scene has a fresh Root";
    EXPECT_EQ(engine.find("Root")->childCount(), 2u);
}

TEST_F(SceneObjects, AnObjectCanBeMovedUnderAnotherParent) {
    GameObject& hidden = *root().findChild("Hidden");
    hidden.setParent(nullptr);
    EXPECT_EQ(hidden.parent(), nullptr);
    EXPECT_EQ(engine.activeScene().roots().back().get(), &hidden);
    hidden.setParent(engine.find("Panel"));
    EXPECT_EQ(engine.find("Panel")->child(1), &hidden);
}

} // namespace
