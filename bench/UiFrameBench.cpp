// The UI's share of a frame: the settings sample screen (a layout file in the house style, some forty
// widgets) laid out and turned into its draw list, with a number that changes every frame and the
// mouse moving over the controls, as a menu or the HUD costs the game each frame.
#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiStyleSheet.h"
#include "engine/ui/UiTexture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

void SampleScreenFrame(benchmark::State& state) {
    // Drawing the sprite atlas happens once, on the first screen's load: part of the launch time.
    // (The benchmark runs this function more than once; the first run's figure is the one that counts.)
    static const double atlasMs = [] {
        const auto start = std::chrono::steady_clock::now();
        UiSprites::Drawn("Box");
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }();
    Engine engine;
    Canvas* canvas = UiFactory::CreateScreenCanvas("Screen");
    EventSystem* events = UiFactory::CreateEventSystem();
    canvas->SetScreenSize({1920, 1080});
    UiStyleSheet::SetCurrent(UiStyleSheet::Load(SKARNIVAL_SOURCE_DIR "/assets/ui-style/Style.json"));
    UiLayout layout = UiLayout::Load(SKARNIVAL_SOURCE_DIR "/tests/engine/ui/data/SampleMenu.json",
                                     *canvas->rectTransform());
    UiStyleSheet::SetCurrent(nullptr);
    layout.animator()->SetTrigger("Show");
    engine.StepFrame(1);
    Text* money = layout.Get<Text>("MoneyText");
    char number[16];
    int i = 0;
    for (auto _ : state) {
        std::snprintf(number, sizeof number, "%d", 12500 + i % 500);
        money->SetText(number);
        events->PointerMove(PointerEventData::MousePointerId, {700 + static_cast<float>(i % 500), 500});
        canvas->Rebuild();
        benchmark::DoNotOptimize(canvas->drawList().vertices().data());
        ++i;
    }
    state.counters["vertices"] = static_cast<double>(canvas->drawList().vertices().size());
    state.counters["batches"] = static_cast<double>(canvas->drawList().batches().size());
    const UiTexture& atlas = *UiSprites::Drawn("Box")->texture;
    state.counters["sprite_atlas_ms"] = atlasMs;
    state.counters["font_atlas_kb"] =
        static_cast<double>(Font::Regular().AtlasBytes() + Font::Bold().AtlasBytes()) / 1024;
    state.counters["sprite_atlas_kb"] = atlas.width() * atlas.height() * 4 / 1024.0;
}
BENCHMARK(SampleScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
