/*
 * Writes to a component's fields by name, using the same describe method that lists them. Each
 * attempt puts a name and a JSON value into a FieldWrite, attaches it to a Fields object and lets
 * the component describe itself; the outcome and any reason for refusal come back in the
 * FieldWrite. One test checks the outcomes by type and range, the other what the members hold
 * afterwards.
 */
#include "platform/core/Fields.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using nlohmann::json;

class Settable : public engine::Behaviour {
public:
    std::int32_t count = 3;
    std::uint8_t small = 7;
    float speed = 1.5f;
    bool on = false;
    std::string label = "a";
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Button> button;
    std::vector<int> list{1, 2};

    // Although const, this is also the way values get written: with a FieldWrite attached, adding
    // the field of the wanted name may change the member. Real members must therefore be passed
    // directly. count / 2 is a temporary with nothing behind it to change, so writing "halved" is
    // refused.
    void describe(engine::Fields& fields) const override {
        fields.add("count", count)
            .add("small", small)
            .add("speed", speed)
            .add("on", on)
            .add("label", label)
            .add("target", target)
            .add("button", button)
            .add("list", list)
            .add("halved", count / 2);
    }
};

struct FieldsWrite : ::testing::Test {
    engine::Engine engine{testing_support::scenesOf({[](engine::Engine& e) {
        e.createObject("Holder").addComponent<Settable>();
        e.createObject("Plain");
        e.createObject("Pressable").addComponent<engine::Button>();
    }})};
    // The first step loads the scene; before it, find() has no "Holder" to return.
    FieldsWrite() { engine.step(); }
    Settable& settable() { return *engine.find("Holder")->getComponent<Settable>(); }

    engine::FieldWrite write(const char* name, json value) {
        engine::FieldWrite made;
        made.name = name;
        made.value = std::move(value);
        // Lets a Ref field be written from text: the path is looked up in the engine, and a name
        // that finds nothing leads to a refusal.
        made.objectAt = [this](const std::string& path) { return engine.find(path); };
        engine::Fields fields([](const engine::GameObject& object) { return object.name(); }, &made);
        settable().describe(fields);
        return made;
    }
};

TEST_F(FieldsWrite, EachKindOfFieldTakesAValueOfItsTypeWithinItsRange) {
    using Outcome = engine::FieldWrite::Outcome;
    // Values are not converted between JSON types: "42" is no number and 1 is no bool. The ranges
    // are tried at their edges: 2147483648 is one more than an int32 can hold, 256 one more than a
    // uint8, and 1e39 is beyond the largest float, about 3.4e38.
    struct Case {
        const char* field;
        json value;
        Outcome outcome;
    } cases[] = {
        {"count", 42, Outcome::Written},
        {"count", -2147483648LL, Outcome::Written},
        {"count", 2147483648LL, Outcome::Refused},
        {"count", 2.5, Outcome::Refused},
        {"count", "42", Outcome::Refused},
        {"small", 255, Outcome::Written},
        {"small", 256, Outcome::Refused},
        {"small", -1, Outcome::Refused},
        {"speed", 0.25, Outcome::Written},
        {"speed", 1e39, Outcome::Refused},
        {"speed", true, Outcome::Refused},
        {"on", true, Outcome::Written},
        {"on", 1, Outcome::Refused},
        {"label", "b", Outcome::Written},
        {"label", 3, Outcome::Refused},
        {"target", "Plain", Outcome::Written},
        {"target", nullptr, Outcome::Written},
        {"target", "Nobody", Outcome::Refused},
        {"button", "Pressable", Outcome::Written},
        {"button", "Plain", Outcome::Refused}, // no button there
        {"list", json::array({3}), Outcome::Refused},
        {"halved", 8, Outcome::Refused}, // worked out, not held
        {"missing", 1, Outcome::NotFound},
    };
    // All cases write to the same component, so earlier values stay in place; each outcome depends
    // on the field and the new value, not on what was held before.
    for (const Case& each : cases) {
        engine::FieldWrite done = write(each.field, each.value);
        EXPECT_EQ(done.outcome, each.outcome) << each.field << " = " << each.value << ": " << done.refusal;
        if (each.outcome == Outcome::Refused) {
            EXPECT_FALSE(done.refusal.empty());
        }
    }
}

TEST_F(FieldsWrite, AWrittenFieldHoldsTheValueAndARefusedOneKeepsItsOwn) {
    write("count", 42);
    write("speed", 0.25);
    write("on", true);
    write("label", "b");
    write("target", "Plain");
    write("button", "Pressable");
    // 1e12 is a whole number but far beyond an int32, so count keeps 42. "Plain" exists but has no
    // Button, so the reference to "Pressable" stays.
    write("count", 1e12);
    write("button", "Plain");
    EXPECT_EQ(settable().count, 42);
    EXPECT_FLOAT_EQ(settable().speed, 0.25f);
    EXPECT_TRUE(settable().on);
    EXPECT_EQ(settable().label, "b");
    EXPECT_EQ(settable().target.get(), engine.find("Plain"));
    EXPECT_EQ(settable().button.get(), engine.find("Pressable")->getComponent<engine::Button>());
    // JSON null is a valid value for a reference and clears it, unlike an unknown name, which is
    // refused.
    write("target", nullptr);
    EXPECT_EQ(settable().target.get(), nullptr);
}

} // namespace
