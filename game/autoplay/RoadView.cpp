/*
 * Lays one scan out as flat rectangles around the hands and searches for a heading that brings a
 * hand tip onto a target. The constructor projects colliders through Plan into the rig's space,
 * each with its drift; WayTo proposes ways, and Follow plays each one frame by frame until it
 * touches the target, meets an obstacle or runs out of length. Time is counted in frames, so the
 * speed given to WayTo and the road speed must belong to the same frame length.
 */
#include "game/autoplay/RoadView.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/BeerMan.h"
#include "game/actors/Obstacle.h"
#include "game/actors/Safe.h"
#include "game/app/Game.h"
#include "game/player/HandsController.h"
#include "game/player/Weapon.h"

namespace Sources {

namespace {

/// The headings tried, from full left to full right.
constexpr int kHeadings = 9;
/// A way that turns does so after a multiple of this many frames.
constexpr int kLegFrames = 8;

// Spreads the indices 0 to 8 over [-1, 1] in steps of 0.25: 0 gives -1, 4 gives 0, 8 gives 1.
float Heading(int i) { return -1 + 2.0f * static_cast<float>(i) / (kHeadings - 1); }

engine::Vec2 Flat(engine::Vec3 p) { return engine::Vec2(p.x, p.z); }

// The largest axis makes a circle that covers a sphere under uneven scale; the absolute value
// keeps a mirrored axis from counting as small.
float LargestScale(const engine::Transform& t) {
    const engine::Vec3 s = glm::abs(t.lossyScale());
    return std::max({s.x, s.y, s.z});
}

/// The ground plan of a live collider in the rig's space, or none for a missing or switched-off one.
std::optional<Footprint> Plan(const engine::Collider* collider, const engine::Transform& rig, engine::Vec2 drift) {
    if (!collider || !collider->enabled() || !collider->gameObject()->activeInTree()) return std::nullopt;
    const engine::Transform& t = *collider->transform();
    // Starts inside out, so the first corner added sets both min and max.
    Footprint plan{engine::Vec2(1e9f), engine::Vec2(-1e9f), drift};
    auto add = [&](engine::Vec3 world) {
        const engine::Vec2 p = Flat(rig.InverseTransformPoint(world));
        plan.min = glm::min(plan.min, p);
        plan.max = glm::max(plan.max, p);
    };
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
        const engine::Vec3 half = box->size * 0.5f;
        // The four corners are taken at the height of the box's centre. A turned box gets the
        // upright rectangle around them: 2 by 2 units turned by 45 degrees gives about 2.83 by
        // 2.83.
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) add(t.TransformPoint(box->center + engine::Vec3(sx * half.x, 0, sz * half.z)));
        return plan;
    }
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
        const engine::Vec2 c = Flat(rig.InverseTransformPoint(t.TransformPoint(sphere->center)));
        const float r = sphere->radius * LargestScale(t);
        return Footprint{c - r, c + r, drift};
    }
    // Colliders of other shapes get no footprint, so the view leaves them out.
    return std::nullopt;
}

} // namespace

engine::Vec2 Step(const Reach& way, int frame, float speed) {
    return glm::normalize(engine::Vec2(frame <= way.turnAt ? way.heading : way.then, 1)) * speed;
}

// Clamping gives the rectangle's point nearest to the centre, or the centre itself when it lies
// inside. A rectangle from (2, 10) to (4, 12) drifting by (0, -1) spans z 7 to 9 after 3 frames; a
// circle of radius 1.5 at (1, 8) is 1 away from it and touches.
bool Footprint::Touches(engine::Vec2 centre, float radius, int frames) const {
    const engine::Vec2 shift = drift * static_cast<float>(frames);
    const engine::Vec2 nearest = glm::clamp(centre, min + shift, max + shift);
    return glm::distance(nearest, centre) < radius;
}

// The scan must have hands: they are used without a check.
RoadView::RoadView(const WorldScan& scan, float roadSpeed) {
    const HandsController& hands = *scan.hands;
    const engine::Transform& rig = *hands.transform();
    const engine::Transform* models[] = {hands.leftHandModel.Get(), hands.rightHandModel.Get()};
    for (int i = 0; i < 2; ++i)
        if (models[i]) tips[i] = Flat(rig.InverseTransformPoint(models[i]->position()));
    // The left hand's trigger gives the radius for both tips; without one the default of 1 stays.
    if (models[0])
        if (const auto* trigger = models[0]->gameObject()->GetComponent<engine::SphereCollider>())
            tipRadius = trigger->radius * LargestScale(*models[0]);
    if (const engine::Spline* hand = hands.leftHand.Get())
        reachLimit = rig.InverseTransformPoint(hand->transform()->position()).z + Game::Config().MaxHandLength();

    // The rig runs ahead, so in its space whatever stands on the road moves back by roadSpeed each
    // frame.
    const engine::Vec2 road(0, -roadSpeed);
    auto keep = [](std::vector<Footprint>& list, std::optional<Footprint> plan) {
        if (plan) list.push_back(*plan);
    };
    // Breakable obstacles are left out, so a way may lead straight through them.
    for (const Obstacle* obstacle : scan.obstacles)
        if (!obstacle->IsDestroyable()) keep(obstacles, Plan(obstacle->trigger.Get(), rig, road));
    for (const BeerMan* runner : scan.runners)
        if (!runner->IsDead() && runner->Bottle() && runner->Bottle()->activeSelf())
            keep(runners, Plan(runner->gameObject()->GetComponent<engine::BoxCollider>(), rig, engine::Vec2(0)));
    for (const Safe* safe : scan.safes)
        if (!safe->IsDisabled()) keep(safes, Plan(safe->gameObject()->GetComponent<engine::BoxCollider>(), rig, road));
    // Skips weapons that are active or already hang below the rig.
    for (const Weapon* weapon : scan.weapons)
        if (!weapon->IsActive() && !weapon->transform()->IsChildOf(&rig)) keep(weapons, Plan(weapon->trigger.Get(), rig, road));
}

std::optional<Reach> RoadView::WayTo(const Footprint& target, float speed, float lastHeading) const {
    // Only the obstacles that can meet the tips before they stop at full length stand in the way.
    const float reach = reachLimit - tips[0].y;
    // Reach 14 at speed 1 gives 14 / 0.71, rounded up to 20, plus 1: 21 frames. Speed must be
    // above zero, or the tips never get ahead and Follow's loop has no end of its own.
    const float horizon = std::ceil(reach / (speed * std::sqrt(0.5f))) + 1;  // the slowest way ahead: a full deflection
    std::vector<const Footprint*> near;
    // Stretches each footprint over its drift during the horizon and keeps it if it can enter the
    // strip from the tips to the limit. Sideways, `reach` is enough of a margin because a heading
    // within [-1, 1] never moves the tips further sideways than ahead.
    for (const Footprint& o : obstacles)
        if (o.max.y + std::max(o.drift.y, 0.0f) * horizon >= tips[0].y - tipRadius &&
            o.min.y + std::min(o.drift.y, 0.0f) * horizon <= reachLimit + tipRadius && o.max.x >= tips[0].x - reach - tipRadius &&
            o.min.x <= tips[1].x + reach + tipRadius)
            near.push_back(&o);

    std::optional<Reach> best;
    bool blocked = false;
    auto consider = [&](Reach way) {
        const Outcome outcome = Follow(target, speed, way, near);
        blocked = blocked || outcome.blocked;
        if (!outcome.frames) return;
        way.frames = *outcome.frames;
        // The tie rule keeps the joystick steady: with a last heading of 0.5, 0.25 beats an
        // equally quick -0.25.
        const bool quicker = !best || way.frames < best->frames ||
                             (way.frames == best->frames && std::abs(way.heading - lastHeading) < std::abs(best->heading - lastHeading));
        if (quicker) best = way;
    };
    for (int i = 0; i < kHeadings; ++i) consider(Reach{Heading(i), 0, Heading(i)});
    // If no way was blocked, the target is simply out of reach and bent ways are not tried.
    if (best || !blocked) return best;
    // Out along one heading, then at the target from where the tips are (and it is) by then.
    const engine::Vec2 middle = (tips[0] + tips[1]) * 0.5f;
    // From z 0 at speed 1 with the limit at 20, turns after 8 and 16 frames are tried.
    for (int turnAt = kLegFrames; tips[0].y + speed * static_cast<float>(turnAt) < reachLimit; turnAt += kLegFrames)
        for (int i = 0; i < kHeadings; ++i) {
            const engine::Vec2 from = middle + Step(Reach{Heading(i)}, 1, speed) * static_cast<float>(turnAt);
            const engine::Vec2 to = (target.min + target.max) * 0.5f + target.drift * static_cast<float>(turnAt);
            // The new heading is the distance sideways per unit ahead: 3 sideways and 6 ahead give
            // 0.5. Counting at least 1 unit ahead avoids dividing by zero or aiming backwards. It
            // is only an aim, without the target's later drift; Follow decides whether it hits.
            consider(Reach{Heading(i), turnAt, std::clamp((to.x - from.x) / std::max(to.y - from.y, 1.0f), -1.0f, 1.0f)});
        }
    return best;
}

RoadView::Outcome RoadView::Follow(const Footprint& target, float speed, const Reach& way,
                                   const std::vector<const Footprint*>& near) const {
    engine::Vec2 moved(0);
    // The tips move while they are short of full length, so the last step may pass it a little.
    for (int k = 1; tips[0].y + moved.y < reachLimit; ++k) {
        // Moves first and tests afterwards, so the tips after k steps meet footprints that have
        // drifted for k frames.
        moved += Step(way, k, speed);
        // The target counts only after both tips have passed the obstacle test: if one tip touches
        // it while the other meets an obstacle in the same frame, the way is blocked.
        bool touched = false;
        for (engine::Vec2 tip : tips) {
            const engine::Vec2 at = tip + moved;
            for (const Footprint* obstacle : near)
                if (obstacle->Touches(at, tipRadius, k)) return Outcome{std::nullopt, true};
            touched = touched || target.Touches(at, tipRadius, k);
        }
        if (touched) return Outcome{k, false};
    }
    return Outcome{};
}

} // namespace Sources
