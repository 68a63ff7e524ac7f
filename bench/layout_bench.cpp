// Laying out 1,000 widgets (a canvas of panels, each a grid of cards with a label and a button)
// once, as the engine does at the end of a frame: the goal is at most 50 microseconds.
#include "platform/core/Engine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int panels = 10;
constexpr int cardsPerPanel = 33; // with its label and button, 3 widgets a card: 10 + 10 x 99 = 1,000

void buildWidgets(engine::Engine& e) {
    engine::GameObject& canvas = e.createObject("Canvas");
    engine::addCanvas(canvas);
    for (int p = 0; p < panels; ++p) {
        engine::GameObject& panel = e.createObject("Panel" + std::to_string(p), &canvas);
        engine::fillParent(panel, 40, 120, 40, 20);
        auto& grid = panel.addComponent<engine::LayoutGroup>();
        grid.arrangement = engine::LayoutGroup::Arrangement::Grid;
        grid.cellSize = {300, 420};
        grid.spacing = {24, 24};
        panel.addComponent<engine::ScrollView>().horizontal = false;
        for (int c = 0; c < cardsPerPanel; ++c) {
            engine::GameObject& card = e.createObject("Card" + std::to_string(c), &panel);
            engine::placeAt(card, {}, {}, {300, 420});
            engine::placeRect(e.createObject("Label", &card), {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-24, 60});
            engine::GameObject& button = e.createObject("Button", &card);
            engine::placeRect(button, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-40, 70});
            button.addComponent<engine::Button>();
        }
    }
}

void layoutThousandWidgets(benchmark::State& state) {
    engine::SceneRegistry scenes;
    scenes.add(0, {"Widgets", buildWidgets});
    engine::Engine game(std::move(scenes));
    game.step();
    engine::UiLayout& layout = engine::uiLayout(game);
    for (auto _ : state) layout.layout();
    state.counters["widgets"] = double(layout.widgetCount());
}
BENCHMARK(layoutThousandWidgets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
