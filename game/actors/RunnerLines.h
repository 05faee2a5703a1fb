#pragma once
// RunnerLines: what a drunk runner mumbles. Each time its object (his speech bubble) is shown, the
// label gets the next of the designer's lines, in order, starting at `first` and wrapping around.
// When the label carries a LocalizerText the lines are translation keys: the line becomes the
// localizer's key, so the label shows it in the current language.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizerText.h"

namespace Sources {

class RunnerLines : public engine::Component {
public:
    /// The lines, shown one at a time.
    std::vector<std::string> lines;
    /// Index of the line shown first.
    int first = 0;
    /// The label that shows the line; the first Text on this object or below it when not set.
    engine::Ref<engine::Text> label;

    static void Reflect(engine::Fields<RunnerLines>& f);

    /// Finds the label when it is not set, and its localizer.
    void OnCreate() override;
    /// Puts the next line on the label.
    void OnEnable() override;

private:
    engine::Ref<LocalizerText> _localizer;
    int _next = -1;  // index of the next line; -1 until the first showing
};

} // namespace Sources
