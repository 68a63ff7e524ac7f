// Scene objects: activation, hierarchy, find by name, component lookup, references and destruction.
#include "support/TestScenes.h"

#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace engine;
using testing_support::scenesOf;

namespace {

// Root has Panel at position 0 and Hidden at position 1, and Label sits under Panel. The tests
// rely on these positions as well as on the names.
struct SceneObjects : ::testing::Test {
    Engine engine{scenesOf({[](Engine& e) {
        auto& root = e.createObject("Root");
        auto& panel = e.createObject("Panel", &root);
        e.createObject("Label", &panel).addComponent<Text>();
        e.createObject("Hidden", &root).setActive(false);
    }})};
    void SetUp() override { engine.step(); }
    // Searches the active scene on each call, so it gives the current Root and not one remembered
    // from before a reload.
    GameObject& root() { return *engine.activeScene().findRoot("Root"); }
};

TEST_F(SceneObjects, FindByNameSeesOnlyObjectsActiveInTheHierarchy) {
    EXPECT_NE(engine.find("Label"), nullptr);
    EXPECT_EQ(engine.find("Hidden"), nullptr);
    root().findChild("Panel")->setActive(false);
    EXPECT_EQ(engine.find("Label"), nullptr) << "an inactive ancestor hides the label";
    // Label's own flag is untouched when Panel is switched off; only the state worked out through
    // its ancestors changes. That is why the label comes back by itself when Panel is activated
    // again.
    EXPECT_FALSE(engine.find("Root")->findChild("Panel")->child(0)->activeInHierarchy());
    EXPECT_TRUE(engine.find("Root")->findChild("Panel")->child(0)->activeSelf());
    EXPECT_EQ(engine.find("Nothing"), nullptr);
}

// Two objects share one name here. The inactive one must not hide the active one, and renaming the
// first must leave the name pointing at the second.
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
    // A position past the end gives null rather than failing.
    EXPECT_EQ(root().child(2), nullptr);
}

TEST_F(SceneObjects, ComponentsAreFoundOnSelfDescendantsAndParents) {
    GameObject& label = *engine.find("Label");
    EXPECT_EQ(root().getComponent<Text>(), nullptr);
    EXPECT_EQ(root().getComponentInChildren<Text>(), label.getComponent<Text>());
    // The search upwards begins at the object itself, so Label finds its own Text.
    EXPECT_EQ(label.getComponentInParent<Text>(), label.getComponent<Text>());
    root().findChild("Hidden")->addComponent<Slider>();
    EXPECT_EQ(root().getComponentInChildren<Slider>(), nullptr) << "inactive descendants are skipped";
    // Passing true widens the search to inactive descendants.
    EXPECT_NE(root().getComponentInChildren<Slider>(true), nullptr);
    EXPECT_EQ(label.getComponent<Text>()->typeName(), "Text");
}

TEST_F(SceneObjects, DestroyHappensAtTheEndOfTheFrameAndReferencesThenReadEmpty) {
    GameObject& panel = *root().findChild("Panel");
    Ref<GameObject> panelRef(panel);
    // Refers to a component two levels below the destroyed object's parent, to show that
    // destroying Panel takes Label and its parts along.
    Ref<Text> labelText(panel.child(0)->getComponent<Text>());
    engine.destroy(panel);
    EXPECT_TRUE(panelRef) << "still usable until the end of the frame";
    EXPECT_NE(engine.find("Panel"), nullptr);
    engine.step();
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(labelText) << "components of the destroyed tree read as gone too";
    EXPECT_EQ(engine.find("Label"), nullptr);
    // Hidden is the only child left once Panel has gone.
    EXPECT_EQ(root().childCount(), 1u);
}

TEST_F(SceneObjects, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> hidden(root().findChild("Hidden"));
    // The delay runs on scaled time: the two seconds at scale 0 count for nothing, then 0.45 is
    // still short of 0.5 and 0.45 + 0.1 = 0.55 is past it.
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
    // Panel leaves Root and moves with its children into the kept scene, so the reload no longer
    // owns it.
    engine.keepAcrossLoads(*kept);
    Ref<GameObject> label(engine.find("Label"));
    engine.reloadScene();
    engine.step();
    EXPECT_TRUE(kept) << "the whole tree of the kept object stays";
    EXPECT_TRUE(label);
    EXPECT_EQ(kept->scene(), &engine.keptScene());
    EXPECT_NE(engine.find("Root"), nullptr) << "the reloaded scene has a fresh Root";
    // The fresh Root has its own new Panel and Hidden. The kept Panel is not put back under it.
    EXPECT_EQ(engine.find("Root")->childCount(), 2u);
}

TEST_F(SceneObjects, AnObjectCanBeMovedUnderAnotherParent) {
    GameObject& hidden = *root().findChild("Hidden");
    // A null parent turns the object into a root of the scene, placed after the existing roots.
    hidden.setParent(nullptr);
    EXPECT_EQ(hidden.parent(), nullptr);
    EXPECT_EQ(engine.activeScene().roots().back().get(), &hidden);
    hidden.setParent(engine.find("Panel"));
    // An object that changes parent goes to the end of the new parent's children, here behind
    // Label.
    EXPECT_EQ(engine.find("Panel")->child(1), &hidden);
}

// Which children a frame destroys, by position among ten; the rest keep their order and positions.
struct Removal {
    // Also becomes the suffix of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* what;
    std::vector<int> destroyed;
};
// GoogleTest finds this by argument lookup and prints the short name in messages instead of the
// raw bytes of the struct.
void PrintTo(const Removal& removal, std::ostream* out) { *out << removal.what; }

class SiblingOrder : public ::testing::TestWithParam<Removal> {};

// Runs the same removal on the children of one parent and on the roots of the scene, then compares
// names, positions and sibling indices of both lists with the expected ones.
TEST_P(SiblingOrder, SurvivesDestroyingAnyChildrenAndNewOnesComeLast) {
    Engine engine(scenesOf({[](Engine& e) {
        auto& parent = e.createObject("Parent");
        for (int i = 0; i < 10; ++i) e.createObject("C" + std::to_string(i), &parent);
        for (int i = 0; i < 10; ++i) e.createObject("R" + std::to_string(i));
    }}));
    engine.step();
    GameObject& parent = *engine.find("Parent");
    std::vector<std::string> children, roots{"Parent"};
    for (int i = 0; i < 10; ++i) {
        bool destroyed = std::ranges::count(GetParam().destroyed, i) > 0;
        if (destroyed) {
            engine.destroy(*parent.child(std::size_t(i)));
            // Root 0 is Parent itself, so R0 sits at position 1. Indexing by the original position
            // works throughout the loop because nothing is taken out before the step.
            engine.destroy(*engine.activeScene().roots()[std::size_t(i) + 1]);
        } else {
            children.push_back("C" + std::to_string(i));
            roots.push_back("R" + std::to_string(i));
        }
    }
    engine.step();
    // Created only after the step has removed the others, so they have to land behind the
    // survivors and take the next free index.
    engine.createObject("New", &parent);
    engine.createObject("New");
    children.push_back("New");
    roots.push_back("New");

    auto namesOf = [](const ChildList& list) {
        std::vector<std::string> names;
        for (auto& each : list) names.push_back(each->name());
        return names;
    };
    EXPECT_EQ(namesOf(parent.children()), children);
    EXPECT_EQ(namesOf(engine.activeScene().roots()), roots);
    // Stops the test on a wrong count, since the loop below dereferences child(i) for each
    // expected name.
    ASSERT_EQ(parent.childCount(), children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(parent.child(i)->name(), children[i]);
        EXPECT_EQ(parent.child(i)->siblingIndex(), i);
    }
    for (std::size_t i = 0; i < roots.size(); ++i) EXPECT_EQ(engine.activeScene().roots()[i]->siblingIndex(), i);
    EXPECT_EQ(parent.child(children.size()), nullptr);
}

// The cases cover both ends, a gap in the middle, alternating gaps and an emptied list. With
// everyOther the children end as C0, C2, C4, C6, C8, New with indices 0 to 5.
INSTANTIATE_TEST_SUITE_P(SceneObjects, SiblingOrder,
                         ::testing::Values(Removal{"first", {0}}, Removal{"middle", {4}}, Removal{"last", {9}},
                                           Removal{"everyOther", {1, 3, 5, 7, 9}},
                                           Removal{"mostFromTheFront", {0, 1, 2, 3, 4, 5, 6}},
                                           Removal{"allButOne", {0, 1, 2, 3, 4, 5, 6, 7, 9}},
                                           Removal{"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}),
                         [](const auto& each) { return std::string(each.param.what); });

// Moves one sibling elsewhere when its object is enabled.
class MoveSiblingOnEnable : public Behaviour {
public:
    MoveSiblingOnEnable(std::string sibling, std::string destination)
        : sibling_(std::move(sibling)), destination_(std::move(destination)) {}

protected:
    void onEnable() override {
        GameObject* parent = gameObject().parent();
        // Does nothing without a parent or when the sibling is not among its children, for
        // instance because it has moved already. If the destination is not found, the sibling gets
        // a null parent and becomes a root.
        if (GameObject* moved = parent ? parent->findChild(sibling_) : nullptr)
            moved->setParent(engine().find(destination_));
    }

private:
    std::string sibling_, destination_;
};

// The list of children changes while activation is walking through it. Skipping a child, or
// enabling one twice, is the mistake this looks for.
TEST(SceneObjectActivation, ReachesEveryChildThatStaysWhenAHookMovesASiblingOutAfterManyWereDestroyed) {
    std::vector<std::string> journal;
    Engine engine(scenesOf({[&](Engine& e) {
        e.createObject("Elsewhere");
        auto& parent = e.createObject("Parent");
        for (int i = 0; i < 10; ++i)
            e.createObject("C" + std::to_string(i), &parent)
                .addComponent<testing_support::Recorder>(journal, "c" + std::to_string(i));
    }}));
    engine.step();
    GameObject& parent = *engine.find("Parent");
    for (int i = 0; i < 5; ++i) engine.destroy(*parent.findChild("C" + std::to_string(i)));
    // Carries out the five removals first, so the walk runs over a list that has already lost half
    // of its entries.
    engine.step();
    // Parent is off before the mover is added, so its onEnable waits for the activation under
    // test.
    parent.setActive(false);
    // C5 is now the first child and C6 the second, so the sibling is taken out from directly
    // behind the one being enabled, and C7 to C9 follow it.
    parent.findChild("C5")->addComponent<MoveSiblingOnEnable>("C6", "Elsewhere");
    journal.clear();
    parent.setActive(true); // C5's hook takes C6 out while the children are being enabled
    // A count of exactly one catches both a missed child and a repeated one. C6 is left out of the
    // check because it moves away in the middle.
    for (const char* child : {"c5", "c7", "c8", "c9"})
        EXPECT_EQ(std::ranges::count(journal, std::string(child) + ".onEnable"), 1) << child;
    // Ten children less five destroyed and one moved out.
    EXPECT_EQ(parent.childCount(), 4u);
}

// Tries five orders of destroying three objects with one name, each in its own engine, and asks
// find for the name after each removal.
TEST(SceneObjectNames, FindKeepsFindingTheRestOfANameWhateverOrderTheyAreDestroyedIn) {
    for (std::vector<int> order : {std::vector{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}, {2, 0, 1}}) {
        Engine engine(scenesOf({[](Engine& e) {
            for (int i = 0; i < 3; ++i) e.createObject("Twin").addComponent<Text>().text = std::to_string(i);
        }}));
        engine.step();
        // Plain pointers taken before anything is destroyed. Afterwards those of destroyed twins
        // serve only as values to compare and are not dereferenced.
        std::vector<GameObject*> twins;
        for (auto& root : engine.activeScene().roots()) twins.push_back(root.get());
        std::set<GameObject*> left(twins.begin(), twins.end());
        for (int destroyed : order) {
            engine.destroy(*twins[std::size_t(destroyed)]);
            engine.step();
            left.erase(twins[std::size_t(destroyed)]);
            GameObject* found = engine.find("Twin");
            // The name must be found as long as one twin is left, and must give null after the
            // last.
            EXPECT_EQ(found != nullptr, !left.empty());
            if (found) {
                EXPECT_TRUE(left.contains(found)) << "found a destroyed twin";
            }
            // True only after the first removal, when one other twin remains to be found under the
            // old name.
            if (found && left.size() == 2) {
                found->setName("Renamed"); // its place in the index must still be right
                EXPECT_NE(engine.find("Twin"), found);
                EXPECT_EQ(engine.find("Renamed"), found);
                // Restores the name so that the following removals again deal with two twins.
                found->setName("Twin");
            }
        }
    }
}

} // namespace
