#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Input.h"
#include "platform/io/AssetSource.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlImageFile.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/world/DrawList.h"

namespace platform {

// Textures other devices put on screen by id (DrawCommand::Kind::Texture), such
// as a video's current frame. The table does not own them: whoever adds one
// removes it before destroying the texture.
class SdlTextureTable {
public:
    // `opaque`: the texture has no alpha (a video frame), so it may be copied without blending.
    std::uint32_t Add(SDL_Texture& texture, bool opaque);
    void Remove(std::uint32_t id);
    SDL_Texture* Find(std::uint32_t id) const;
    bool IsOpaque(std::uint32_t id) const;
    // The owner changed a texture's pixels: the screen must be drawn again.
    void Changed() { ++generation; }
    std::uint64_t Generation() const { return generation; }

private:
    struct Entry {
        SDL_Texture* texture;
        bool opaque;
    };
    std::unordered_map<std::uint32_t, Entry> textures;
    std::uint32_t next = 1;
    std::uint64_t generation = 0;
};

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool vsync = true;
};

// The game window: draws the 1920x1080 reference frame scaled to fit, centred
// (the same mapping as platform::Input), and around it as much of the bleed as
// the window shows; a scene picture without a bleed is continued softly there.
// Uses a hardware
// renderer when there is one, else SDL's software renderer (SDL_RENDER_DRIVER
// picks one by name).
class SdlRenderDevice : public RenderDevice {
public:
    // Nothing, with the reason in `error`, when no window or renderer can be made.
    static std::unique_ptr<SdlRenderDevice> Create(const WindowSettings& settings,
                                                   AssetSource& assets, std::string& error);
    ~SdlRenderDevice() override;

    // Draw then Present, unless the frame would look the same as the one on screen.
    void Render(const DrawList& list) override;
    // False when `list` is what was drawn last, no texture it shows has changed
    // and the window still shows it: a still scene then costs no drawing at all.
    bool NeedsRedraw(const DrawList& list) const;
    // The window lost what it showed (exposed, restored, renderer reset): draw again.
    void Invalidate() { valid = false; }
    // The renderer lost every texture (a graphics reset): pictures and text are made again.
    void TexturesLost();
    // Draws a frame without showing it, so it can be read back first.
    void Draw(const DrawList& list);
    void Present();
    // The drawn frame (call between Draw and Present), and the same written as a PNG.
    bool ReadPixels(RgbImage& image, std::string& error);
    bool SaveScreenshot(const std::string& path, std::string& error);

    // Renderer output size in pixels (larger than the window on high-DPI screens).
    int OutputWidth() const;
    int OutputHeight() const;
    // Window coordinates (mouse events) to output pixels.
    float PixelsPerWindowUnit() const;
    // Output pixels per device-independent point: the browser's device pixel
    // ratio, or on a desktop the high-DPI factor times the display's density
    // when it reports a plausible one.
    float PixelDensity() const;
    // Tells the engine's input the window's size, density and safe insets
    // (the browser's safe-area insets of a notched phone; none on a desktop).
    void DescribeTo(Input& input) const;
    const std::string& DriverName() const { return driverName; }
    bool HasVsync() const { return vsync; }

    SDL_Renderer& Renderer() { return *renderer; }
    // The window's title (UTF-8).
    void SetTitle(const std::string& title);
    SDL_Window& Window() { return *window; }
    SdlTextureTable& Textures() { return textures; }
    SdlSpriteCache& Sprites() { return sprites; }
    SdlTextCache& Texts() { return texts; }

    // Bytes kept of what lies under a fade panel: a screen's worth during a
    // fade over still pictures, none otherwise.
    std::size_t HeldForPanel() const { return under.pixels.capacity() * sizeof(std::uint16_t); }

private:
    SdlRenderDevice(WindowHandle window, RendererHandle renderer, AssetSource& assets);

    SDL_Rect ToPixels(const Rect& reference) const;
    void DrawOne(const DrawCommand& command, const SDL_Rect& target);
    // Draws list[0, panel) darkened by the fade panel at `panel`; while the
    // panel `fading` over the last frame's pictures, from a copy of their
    // pixels made once. False on a graphics card's renderer: the panel is then
    // blended as drawn.
    bool DrawDarkened(const DrawList& list, std::size_t panel, const SDL_Rect& screen, bool fading,
                      bool darkening);
    // Draws the last frame's list again into `kept`, a picture of the window's size.
    void KeepLastFrame(int width, int height);
    void DrawSprite(const DrawCommand& command, const SDL_Rect& target);
    // For a picture that covers the window's view and reaches past it: the part
    // of `target` the window shows, relative to it; else empty.
    SDL_Rect ShownPart(const SDL_Rect& target) const;
    void DrawPlaceholder(const SDL_Rect& target, float alpha);
    // The first opaque picture that covers the frame: the scene's background.
    const DrawCommand* FindBackdrop(const DrawList& list) const;
    std::size_t FirstShown(const DrawList& list, const SDL_Rect& screen) const;
    // Fills what the window shows around the background picture, blurred from it.
    void DrawMargins(const DrawCommand& command, const SDL_Rect& target, bool prepareOnly);
    // Makes the picture or text of a command hidden under a black screen ready.
    void Prepare(const DrawCommand& command, const SDL_Rect& target);
    void ReplacePicture(const DrawCommand& command, const SDL_Rect& target);
    int TextPixelSize(const DrawCommand& command) const;
    int SmallestPixelSize(const DrawCommand& command) const;
    void DrawText(const DrawCommand& command, const SDL_Rect& target);
    void DrawTexture(const DrawCommand& command, const SDL_Rect& target);

    WindowHandle window;
    RendererHandle renderer;
    SdlTextureTable textures;
    SdlSpriteCache sprites;
    SdlTextCache texts;
    std::string driverName;
    bool vsync = false;
    int lastWidth = 0;
    int lastHeight = 0;
    DrawList lastDrawn;
    std::uint64_t lastGeneration = 0;
    std::uint64_t lastFinished = 0;  // the sprite cache's count of finished pictures
    bool valid = false;
    float scale = 1;
    // What lies under a fade panel, drawn once while it stays the same.
    struct UnderPanel {
        std::vector<std::uint16_t> pixels;  // the window's pixels in `area`, two halves to a pixel
        DrawList commands;
        std::uint64_t generation = 0;
        std::uint64_t finished = 0;
        SDL_Rect area{0, 0, 0, 0};
    } under;
    std::uint8_t lastPanelAlpha = 0;  // the last frame's fade panel, 0 for none
    // The first command drawn this frame: those under a video over the whole
    // screen are neither drawn nor made (see FirstShown).
    std::size_t shownFrom = 0;
    // What lay under a fade out when its copy was taken: their pictures were
    // given back then, and are not made again under the black that follows.
    DrawList givenBack;
    bool coveredLast = false;  // the last frame had pictures under such a video
    TextureHandle kept;        // the screen a kept frame shows (see KeepLastFrame)
    float offsetX = 0;
    float offsetY = 0;
    SDL_Rect visible{0, 0, 0, 0};           // what is drawn of the bleed, in output pixels
    const DrawCommand* backdrop = nullptr;  // into the list being drawn
};

}  // namespace platform
