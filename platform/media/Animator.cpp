/*
 * Plays sprite frames chosen by trigger name. SetTrigger picks a clip and shows its first frame,
 * Update adds the frame's time to `elapsed` and derives the picture from it, and
 * SecondsUntilChange reads the same state to tell how long that picture stands. Playback relies on
 * the load check: a clip without frames would break front() and the division by `count`.
 */
#include "platform/media/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineCore.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/world/SpriteRenderer.h"

namespace platform {

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t) {
    t.Field("trigger", &AnimationClip::trigger);
    t.Field("frames", &AnimationClip::frames);
    t.Field("frameRate", &AnimationClip::frameRate);
    t.Field("loop", &AnimationClip::loop);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("clips", &Animator::clips);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Check([](const Animator& a, LoadContext& ctx) {
        for (const auto& clip : a.clips)
            if (clip.frames.empty() || clip.frameRate <= 0)
                ctx.Fail("clip \"" + clip.trigger + "\" needs frames and a positive frameRate");
    });
}

// The first clip with the name wins, and a clip already playing starts over. An unknown name
// leaves the current clip running.
void Animator::SetTrigger(std::string name) {
    for (const auto& clip : clips)
        if (clip.trigger == name) {
            current = name;
            elapsed = 0;
            Show(clip.frames.front());
            return;
        }
    Log::Write("Animator: no clip for trigger " + name);
}

void Animator::Update() {
    if (current.empty()) return;
    for (const auto& clip : clips) {
        if (clip.trigger != current) continue;
        elapsed += Core().DeltaTime();
        auto count = static_cast<long>(clip.frames.size());
        // At 12 frames a second, 0.5 s gives frame 6; a clip of 4 frames shows 2 when looping,
        // else its last, 3.
        auto frame = static_cast<long>(std::floor(elapsed * clip.frameRate));
        frame = clip.loop ? frame % count : std::min(frame, count - 1);
        Show(clip.frames[static_cast<std::size_t>(frame)]);
        return;
    }
}

double Animator::SecondsUntilChange() const {
    for (const auto& clip : clips) {
        if (clip.trigger != current || clip.frames.empty() || clip.frameRate <= 0) continue;
        const double frame = std::floor(elapsed * clip.frameRate);
        if (!clip.loop && frame >= static_cast<double>(clip.frames.size()) - 1) break;
        // At 12 frames a second and 0.30 s, frame 3 stands until 4/12 s, about 0.033 s more. The
        // max keeps rounding from giving a negative time.
        return std::max((frame + 1) / clip.frameRate - elapsed, 0.0);
    }
    return Component::SecondsUntilChange();
}

void Animator::Show(const SpriteRef& frame) {
    if (auto* renderer = GetComponent<SpriteRenderer>())
        renderer->sprite = frame;
    else if (auto* image = GetComponent<Image>())
        image->sprite = frame;
}

}  // namespace platform
