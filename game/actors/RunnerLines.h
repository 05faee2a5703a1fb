#pragma once
// RunnerLines: what a drunk runner mumbles. Each time its object (his speech bubble) is shown, the
// label gets the next of the designer's lines, in order, starting at `first` and wrapping around.
// When the label carries a LocalizerText the lines are translation keys: the line becomes the
// localizer's key, so the label shows it in the current language. A line eases out: over the last
// `fadeOut` seconds of the time his runner (the BeerMan above the bubble) shows it, textDuration,
// the label fades to nothing, in game time as the runner's own timer runs.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizerText.h"

namespace Sources {

class BeerMan;

class RunnerLines : public engine::Component {
public:
    /// The lines, shown one at a time.
    std::vector<std::string> lines;
    /// Index of the line shown first.
    int first = 0;
    /// The label that shows the line; the first Text on this object or below it when not set.
    engine::Ref<engine::Text> label;
    /// Seconds at the end of a showing over which the line fades out; 0: it does not.
    float fadeOut = 0.3f;

    static void Reflect(engine::Fields<RunnerLines>& f);

    /// Finds the label when it is not set, its localizer and the runner.
    void OnCreate() override;
    /// Puts the next line on the label, fully opaque.
    void OnEnable() override;
    /// Fades the line at the end of its showing.
    void PostUpdate() override;

private:
    void SetOpacity(float share);

    engine::Ref<LocalizerText> _localizer;
    engine::Ref<BeerMan> _runner;
    float _opacity = 1;     // the label's own alpha
    float _shownFor = 0;    // seconds of game time since the line was shown
    int _next = -1;  // index of the next line; -1 until the first showing
};

} // namespace Sources
