#include "platform/media/VideoPlayer.h"

#include "platform/core/EngineCore.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/media/Assets.h"
#include "platform/media/VideoDevice.h"

namespace platform {

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.Field("clip", &VideoPlayer::clip);
    t.Field("sound", &VideoPlayer::sound);
    t.Field("target", &VideoPlayer::target);
    t.Field("playOnAwake", &VideoPlayer::playOnAwake);
    t.Method("Play", &VideoPlayer::Play);
    t.Method("Stop", &VideoPlayer::Stop);
    t.Check([](const VideoPlayer& v, LoadContext& ctx) {
        // A missing clip does not refuse the scene: it logs once when opened
        // and counts as ended, as a missing picture gets a placeholder.
        if (v.clip.empty()) ctx.Fail("needs a \"clip\"");
    });
}

bool VideoPlayer::Arriving() {
    AssetSource& files = Core().Service<Assets>().Source();
    return files.Arriving(clip) || (!sound.empty() && files.Arriving(sound));
}

bool VideoPlayer::Open() {
    if (stream) return true;
    if (openFailed) return false;
    waiting = Arriving();
    if (waiting) return false;
    std::string error;
    stream = Core().Service<VideoDevice>().Open(clip, sound, error);
    if (!stream) {
        openFailed = true;
        Log::Write("video " + clip + ": " + error);
        return false;
    }
    return true;
}

void VideoPlayer::Awake() {
    Open();
    if (playOnAwake) Play();
}

void VideoPlayer::Play() {
    if (!Open()) {
        playing = waiting;  // it starts once it is in
        return;
    }
    stream->Play();
    playing = true;
}

void VideoPlayer::Stop() {
    if (stream) stream->Stop();
    playing = false;
}

void VideoPlayer::SkipToEnd() {
    if (waiting) {  // skipped before it came: it ends as a clip that is not there
        waiting = false;
        openFailed = true;
        playing = false;
        return;
    }
    if (!playing || !stream) return;
    const std::int64_t left = stream->FrameCount() - 1 - stream->CurrentFrame();
    const double rate = stream->FrameRate();
    if (left > 0 && rate > 0) stream->Advance(static_cast<double>(left) / rate);
    if (Image* image = target.Get()) image->textureId = stream->TextureId();
    if (stream->Finished()) playing = false;
}

std::int64_t VideoPlayer::Frame() const {
    return stream ? stream->CurrentFrame() : shownFrame;
}

std::int64_t VideoPlayer::FrameCount() const {
    return stream ? stream->FrameCount() : shownCount;
}

void VideoPlayer::Update() {
    if (waiting) {
        if (!playing || !Open()) return;
        Log::Write("video " + clip + " came in and plays");
        stream->Play();
    }
    if (!playing || !stream) return;
    stream->Advance(Core().DeltaTime());
    if (Image* image = target.Get()) image->textureId = stream->TextureId();
    if (stream->Finished()) playing = false;
}

void VideoPlayer::OnDisable() {
    if (playing) Stop();
    // Hidden with the picture it plays into, the clip gives its texture back
    // too (a screen's worth); Play opens it again.
    const Image* image = target.Get();
    if (stream && (!image || !image->Object().ActiveInHierarchy())) {
        shownFrame = stream->CurrentFrame();
        shownCount = stream->FrameCount();
        stream.reset();
        if (Image* shown = target.Get()) shown->textureId = 0;
    }
}

}  // namespace platform
