/*
 * Puts one line of a list on a label at each enabling and fades it near the end of its showing.
 * OnCreate looks up the label, its own alpha and the runner whose textDuration times the fade;
 * OnEnable restarts the timer and PostUpdate advances it.
 */
#include "game/actors/RunnerLines.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/actors/BeerMan.h"

namespace Sources {

void RunnerLines::Reflect(engine::Fields<RunnerLines>& f) {
    f("lines", &RunnerLines::lines)
     ("first", &RunnerLines::first)
     ("label", &RunnerLines::label)
     ("fadeOut", &RunnerLines::fadeOut)
     ("_next", &RunnerLines::_next);
}

void RunnerLines::OnCreate() {
    if (!label) label = GetComponentInChildren<engine::Text>(true);
    if (!label) {
        engine::Log::Error("RunnerLines on '{}': no label (a Text on it or below it); no line is shown", gameObject()->name);
    } else {
        _localizer = label->GetComponent<LocalizerText>();
        // Taken before any fade changes it, since SetOpacity scales this alpha and not the current
        // one.
        _opacity = label->color.a;
    }
    _runner = GetComponentInParent<BeerMan>();
}

void RunnerLines::OnEnable() {
    _shownFor = 0;
    SetOpacity(1);
    if (!label || lines.empty()) return;
    const int count = static_cast<int>(lines.size());
    // Brings any `first` into range, negatives too: with 3 lines, −1 gives (−1 + 3) % 3 = 2, the
    // last line.
    if (_next < 0) _next = ((first % count) + count) % count;
    const std::string& line = lines[static_cast<size_t>(_next)];
    if (_localizer) _localizer->SetKey(line);
    else label->text = line;
    _next = (_next + 1) % count;
}

void RunnerLines::PostUpdate() {
    if (!_runner || fadeOut <= 0) return;
    _shownFor += engine::Time::deltaTime();
    // With textDuration 2 and fadeOut 0.3, the share at 1.85 seconds is 0.15 / 0.3 = 0.5.
    SetOpacity(std::clamp((_runner->textDuration - _shownFor) / fadeOut, 0.0f, 1.0f));
}

void RunnerLines::SetOpacity(float share) {
    if (label) label->color.a = _opacity * share;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::RunnerLines, "RunnerLines")
