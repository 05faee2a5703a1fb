/*
 * Holds one process-wide LogRing, made on the first Start and dropped by Stop, and hands out
 * copies of its lines.
 */
#include "engine/graphics/LogHistory.h"

#include <memory>

#include "engine/graphics/LogRing.h"

namespace engine {

namespace {
std::shared_ptr<LogRing>& Ring() {
    static std::shared_ptr<LogRing> ring;
    return ring;
}
} // namespace

void LogHistory::Start(size_t capacity) {
    auto& ring = Ring();
    if (!ring) ring = std::make_shared<LogRing>();
    ring->SetCapacity(capacity);
    ring->Attach();
}

void LogHistory::Stop() {
    if (!Ring()) return;
    // Detach has to come before the reset: the logger's own share would otherwise keep the ring
    // alive and collecting.
    Ring()->Detach();
    Ring().reset();
}

std::vector<LogLine> LogHistory::Lines() {
    std::vector<LogLine> lines;
    // Copies under the ring's lock, so the caller can use the result while logging goes on.
    if (Ring()) Ring()->Visit([&](const std::deque<LogLine>& kept) { lines.assign(kept.begin(), kept.end()); });
    return lines;
}

} // namespace engine
