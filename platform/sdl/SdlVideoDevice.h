#pragma once

#include <memory>

#include "platform/io/AssetSource.h"
#include "platform/media/VideoDevice.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace platform {

// Theora clips decoded with TheoraDecoder into a streaming texture (YUV, or
// RGB on the software renderer) that the render device draws by id; the
// clip's separate sound plays on the mixer. Streams use the render device, so
// they must go before it does.
class SdlVideoDevice : public VideoDevice {
public:
    SdlVideoDevice(SdlRenderDevice& device, AssetSource& source,
                   std::shared_ptr<SdlMixer> sharedMixer)
        : screen(&device), assets(&source), mixer(std::move(sharedMixer)) {}
    std::unique_ptr<VideoStream> Open(const std::string& clip, const std::string& sound,
                                      std::string& error) override;
    void SetSoundVolume(float volume) override { mixer->SetVideoVolume(volume); }

private:
    SdlRenderDevice* screen;
    AssetSource* assets;
    std::shared_ptr<SdlMixer> mixer;
};

}  // namespace platform
