#include "platform/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// Colour and alpha modulation; an opaque picture drawn at full alpha is copied
// without blending, which the software renderer does several times faster.
void Tint(SDL_Texture* texture, const Color& color, bool opaque) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    const Uint8 alpha = Channel(color.a);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture,
                            opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// A black rectangle over the whole reference screen: a fade panel.
bool CoversScreenInBlack(const DrawCommand& c) {
    constexpr float Eps = 0.5f / 255;
    return c.kind == DrawCommand::Kind::FilledRect && c.color.r < Eps && c.color.g < Eps &&
           c.color.b < Eps && c.destination.x <= 0 && c.destination.y <= 0 &&
           c.destination.x + c.destination.width >= ReferenceWidth &&
           c.destination.y + c.destination.height >= ReferenceHeight;
}

// Every channel times keep / 255 (keep < 255), rounded down as SDL blends a
// black rectangle over it, so the picture is the same to the bit: c * keep / 255
// equals (c * m) >> 16 for m = ceil(keep * 65536 / 255) and every byte c. The
// bytes of two pixels are taken in 16-bit halves, eight or sixteen at a time on
// x86, so a fade frame costs about a copy of the screen.
std::uint16_t DarkenMultiplier(unsigned keep) {
    return static_cast<std::uint16_t>((keep * 65536u + 254u) / 255u);
}

void DarkenScalar(const std::uint16_t* from, std::uint16_t* to, std::size_t count,
                  std::uint16_t m) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t x = from[i];
        const std::uint32_t low = ((x & 0xffu) * m) >> 16;
        const std::uint32_t high = ((x >> 8) * m) >> 16;
        to[i] = static_cast<std::uint16_t>(low | (high << 8));
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void DarkenAvx2(const std::uint16_t* from, std::uint16_t* to,
                                                std::size_t count, std::uint16_t m) {
    const __m256i mul = _mm256_set1_epi16(static_cast<short>(m));
    const __m256i lowByte = _mm256_set1_epi16(0xff);
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i low = _mm256_mulhi_epu16(_mm256_and_si256(x, lowByte), mul);
        const __m256i high = _mm256_mulhi_epu16(_mm256_srli_epi16(x, 8), mul);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                            _mm256_or_si256(low, _mm256_slli_epi16(high, 8)));
    }
    DarkenScalar(from + i, to + i, count - i, m);
}

void DarkenSse2(const std::uint16_t* from, std::uint16_t* to, std::size_t count, std::uint16_t m) {
    const __m128i mul = _mm_set1_epi16(static_cast<short>(m));
    const __m128i lowByte = _mm_set1_epi16(0xff);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i low = _mm_mulhi_epu16(_mm_and_si128(x, lowByte), mul);
        const __m128i high = _mm_mulhi_epu16(_mm_srli_epi16(x, 8), mul);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_or_si128(low, _mm_slli_epi16(high, 8)));
    }
    DarkenScalar(from + i, to + i, count - i, m);
}
#endif

void Darken(const std::uint16_t* from, std::uint16_t* to, std::size_t count, unsigned keep) {
    const std::uint16_t m = DarkenMultiplier(keep);
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        DarkenAvx2(from, to, count, m);
    else
        DarkenSse2(from, to, count, m);
#else
    DarkenScalar(from, to, count, m);
#endif
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.destination == b.destination && a.color == b.color &&
           a.sprite == b.sprite && a.text == b.text && a.fontSize == b.fontSize &&
           a.alignment == b.alignment && a.textureId == b.textureId;
}

}  // namespace

std::uint32_t SdlTextureTable::Add(SDL_Texture& texture, bool opaque) {
    std::uint32_t id = next++;
    textures[id] = {&texture, opaque};
    ++generation;
    return id;
}

void SdlTextureTable::Remove(std::uint32_t id) {
    if (textures.erase(id)) ++generation;
}

SDL_Texture* SdlTextureTable::Find(std::uint32_t id) const {
    auto it = textures.find(id);
    return it == textures.end() ? nullptr : it->second.texture;
}

bool SdlTextureTable::IsOpaque(std::uint32_t id) const {
    auto it = textures.find(id);
    return it != textures.end() && it->second.opaque;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(const WindowSettings& settings,
                                                         AssetSource& assets, std::string& error) {
    WindowHandle window(SDL_CreateWindow("三间房", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         std::max(settings.width, 1), std::max(settings.height, 1),
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    RendererHandle renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE | vsync));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlRenderDevice>(
        new SdlRenderDevice(std::move(window), std::move(renderer), assets));
}

SdlRenderDevice::SdlRenderDevice(WindowHandle windowHandle, RendererHandle rendererHandle,
                                 AssetSource& assets)
    : window(std::move(windowHandle)),
      renderer(std::move(rendererHandle)),
      sprites(*this->renderer, assets),
      texts(*this->renderer, assets) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(this->renderer.get(), &info) == 0) {
        driverName = info.name;
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    Log::Write("renderer: " + driverName);
}

SdlRenderDevice::~SdlRenderDevice() = default;

int SdlRenderDevice::OutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer.get(), &w, &h);
    return w;
}

int SdlRenderDevice::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer.get(), &w, &h);
    return h;
}

float SdlRenderDevice::PixelsPerWindowUnit() const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    return windowWidth > 0 ? static_cast<float>(OutputWidth()) / static_cast<float>(windowWidth)
                           : 1.0f;
}

float SdlRenderDevice::PixelDensity() const {
    float density = PixelsPerWindowUnit();
#ifndef __EMSCRIPTEN__
    // A desktop display's own density, in dots per inch against the usual 96;
    // a made-up figure (a virtual display, a driver that guesses) is ignored.
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(window.get());
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 &&
        diagonal >= 120 && diagonal <= 400)
        density *= diagonal / 96;
#endif
    return density;
}

void SdlRenderDevice::DescribeTo(Input& input) const {
    input.SetWindowSize(OutputWidth(), OutputHeight());
    input.SetPixelDensity(PixelDensity());
#ifdef __EMSCRIPTEN__
    // The page keeps a probe element padded by the safe-area insets, in CSS pixels.
    const float k = PixelsPerWindowUnit();
    // No comma may stand in the script: the macro would split it there.
    auto inset = [k](int side) {
        return k * static_cast<float>(EM_ASM_DOUBLE(
                       {
                           var probe = document.getElementById('safe-area');
                           if (!probe) return 0;
                           var s = getComputedStyle(probe);
                           var v = $0 == 0   ? s.paddingLeft
                                   : $0 == 1 ? s.paddingTop
                                   : $0 == 2 ? s.paddingRight
                                             : s.paddingBottom;
                           return parseFloat(v) || 0;
                       },
                       side));
    };
    input.SetSafeInsets(inset(0), inset(1), inset(2), inset(3));
#endif
}

SDL_Rect SdlRenderDevice::ToPixels(const Rect& r) const {
    // Round the edges, not the size, so neighbouring rectangles meet without gaps.
    const long left = std::lround(offsetX + r.x * scale);
    const long top = std::lround(offsetY + r.y * scale);
    const long right = std::lround(offsetX + (r.x + r.width) * scale);
    const long bottom = std::lround(offsetY + (r.y + r.height) * scale);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void SdlRenderDevice::Render(const DrawList& list) {
    if (!NeedsRedraw(list)) return;
    Draw(list);
    Present();
}

bool SdlRenderDevice::NeedsRedraw(const DrawList& list) const {
    if (!valid || textures.Generation() != lastGeneration || sprites.Finished() != lastFinished ||
        OutputWidth() != lastWidth || OutputHeight() != lastHeight ||
        list.size() != lastDrawn.size())
        return true;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!SameCommand(list[i], lastDrawn[i])) return true;
    return false;
}

void SdlRenderDevice::Draw(const DrawList& list) {
    // Whether the last frame's pictures are still the same, as a fade panel's copy needs.
    const bool picturesKept =
        valid && sprites.Finished() == lastFinished && textures.Generation() == lastGeneration;
    // Taken first: a picture finished while this frame is drawn makes the next one draw again.
    lastFinished = sprites.Finished();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    if (width != lastWidth || height != lastHeight) {
        lastWidth = width;
        lastHeight = height;
        sprites.DropRasters();
        texts.DropSizes();
    }
    scale = std::min(width / ReferenceWidth, height / ReferenceHeight);
    offsetX = (width - ReferenceWidth * scale) / 2;
    offsetY = (height - ReferenceHeight * scale) / 2;

    SDL_RenderSetClipRect(renderer.get(), nullptr);
    // The frame and as much of the bleed around it as the window shows; only
    // a window wider than 21:9 or taller than 4:3 has bars beyond.
    const SDL_Rect bleed = ToPixels({(ReferenceWidth - BleedWidth) / 2,
                                     (ReferenceHeight - BleedHeight) / 2, BleedWidth, BleedHeight});
    const SDL_Rect output{0, 0, width, height};
    SDL_Rect screen;
    // Held upright, the window shows only the request to turn it, over all of it.
    if (height > width || !SDL_IntersectRect(&bleed, &output, &screen)) screen = output;
    visible = screen;
    shownFrom = FirstShown(list, screen);
    // What a video hid is asked for again when it ends, and was not made while
    // it played: this frame waits for those pictures, the video's last picture
    // staying on screen meanwhile, instead of showing a gap where they go.
    const bool uncovered = coveredLast && shownFrom == 0;
    coveredLast = shownFrom > 0;
    const bool waits = sprites.WaitsForPictures();
    if (uncovered) sprites.SetWaitForPictures(true);
    // The screen as the last frame showed it, drawn again once into a picture of
    // its own when a kept frame first comes; given back when none is asked for.
    const bool keeps = std::any_of(list.begin(), list.end(), [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::KeptFrame;
    });
    if (!keeps)
        kept = {};
    else if (!kept)
        KeepLastFrame(width, height);
    backdrop = FindBackdrop(list);

    // A fade panel is not blended over the screen: a picture of what lies under
    // it is copied darker (the same pixels for a fraction of the cost);
    // under a fully black panel nothing is drawn, the pictures are only made
    // ready for the fade-in.
    std::size_t panel = list.size();
    // A kept frame covers the screen as a panel does; under it fully shown,
    // too, the pictures are only made ready.
    for (std::size_t i = list.size(); i-- > shownFrom;)
        if (CoversScreenInBlack(list[i]) || list[i].kind == DrawCommand::Kind::KeptFrame) {
            panel = i;
            break;
        }
    const bool keptPanel = panel < list.size() && list[panel].kind == DrawCommand::Kind::KeptFrame;
    const Uint8 panelAlpha = panel < list.size() ? Channel(list[panel].color.a) : 0;
    const bool hidden = panelAlpha == 255;
    // A panel whose darkness moves over the same pictures as the last frame: a
    // fade. Not over a video, even in a frame where its picture stayed (a clip
    // slower than the screen): the copy would be taken and given back by turns.
    const bool overVideo =
        std::any_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(panel),
                    [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Texture; });
    // Fading out over pictures given back: only the copy shows them, whatever comes in elsewhere.
    if (panel == list.size() || panelAlpha < lastPanelAlpha ||
        panel - shownFrom != givenBack.size() ||
        !std::equal(givenBack.begin(), givenBack.end(),
                    list.begin() + static_cast<std::ptrdiff_t>(shownFrom), SameCommand))
        givenBack.clear();
    const bool darkening = panelAlpha > lastPanelAlpha;
    const bool fading = panelAlpha != lastPanelAlpha && (picturesKept || !givenBack.empty()) &&
                        !overVideo && panel < list.size() && lastDrawn.size() >= panel &&
                        std::equal(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(panel),
                                   lastDrawn.begin(), SameCommand);
    lastPanelAlpha = panelAlpha;
    std::size_t first = shownFrom;
    if (panel < list.size() && panelAlpha > 0 && !hidden && !keptPanel &&
        DrawDarkened(list, panel, screen, fading, darkening)) {
        first = panel + 1;
    } else {
        // A screen's worth of memory: given back as soon as no panel needs it,
        // and under a black screen, which will show another room.
        if (panel == list.size() || panelAlpha == 0 || hidden || keptPanel) under = {};
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
    }
    // Nothing spills beyond the bleed.
    SDL_RenderSetClipRect(renderer.get(), &screen);
    for (std::size_t i = first; i < list.size(); ++i) {
        const DrawCommand& command = list[i];
        const SDL_Rect target = ToPixels(command.destination);
        if (target.w <= 0 || target.h <= 0) continue;
        if (hidden && i < panel) {
            if (givenBack.empty()) Prepare(command, target);
        } else if (!(hidden && i == panel) || keptPanel)
            DrawOne(command, target);
    }
    // Under a black screen only what is asked for now stays: the room left
    // behind gives its pictures back before the next one's come in.
    sprites.EndFrame(hidden);
    sprites.SetWaitForPictures(waits);
    texts.EndFrame();
    backdrop = nullptr;
    lastDrawn = list;
    lastGeneration = textures.Generation();
    valid = true;
}

void SdlRenderDevice::DrawOne(const DrawCommand& command, const SDL_Rect& target) {
    switch (command.kind) {
        case DrawCommand::Kind::Sprite:
            DrawSprite(command, target);
            break;
        case DrawCommand::Kind::FilledRect:
            SDL_SetRenderDrawColor(renderer.get(), Channel(command.color.r),
                                   Channel(command.color.g), Channel(command.color.b),
                                   Channel(command.color.a));
            SDL_RenderFillRect(renderer.get(), &target);
            break;
        case DrawCommand::Kind::Text:
            DrawText(command, target);
            break;
        case DrawCommand::Kind::Texture:
            DrawTexture(command, target);
            break;
        case DrawCommand::Kind::KeptFrame:
            if (kept) {
                const Uint8 alpha = Channel(command.color.a);
                SDL_SetTextureBlendMode(kept.get(),
                                        alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(kept.get(), alpha);
                SDL_RenderCopy(renderer.get(), kept.get(), nullptr, nullptr);
            }
            break;
    }
}

void SdlRenderDevice::KeepLastFrame(int width, int height) {
    Uint32 format = SDL_GetWindowPixelFormat(window.get());
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_ALPHA(format))
        format = SDL_PIXELFORMAT_RGB888;
    TextureHandle picture(
        SDL_CreateTexture(renderer.get(), format, SDL_TEXTUREACCESS_TARGET, width, height));
    // Without one the kept frame shows nothing: the dissolve is a cut.
    if (!picture || SDL_SetRenderTarget(renderer.get(), picture.get()) != 0) return;
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderSetClipRect(renderer.get(), &visible);
    backdrop = FindBackdrop(lastDrawn);
    for (std::size_t i = FirstShown(lastDrawn, visible); i < lastDrawn.size(); ++i) {
        const DrawCommand& command = lastDrawn[i];
        const SDL_Rect target = ToPixels(command.destination);
        if (command.kind != DrawCommand::Kind::KeptFrame && target.w > 0 && target.h > 0)
            DrawOne(command, target);
    }
    backdrop = nullptr;
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    SDL_SetRenderTarget(renderer.get(), nullptr);
    kept = std::move(picture);
}

bool SdlRenderDevice::DrawDarkened(const DrawList& list, std::size_t panel, const SDL_Rect& screen,
                                   bool fading, bool darkening) {
    // What lies under the panel is drawn into the window's pixels and darkened
    // there: cheaper than blending the panel over the screen. During a fade
    // over still pictures a copy of them is kept, and each frame writes it
    // darker instead of drawing it all again. A panel that stays (a talk's
    // dim, redrawn only as its text types) or moving pictures under it (a
    // video) hold no second screen.
    // Only for the software renderer, which draws into those pixels: a graphics
    // card blends the panel for nothing, and reading its pixels back would cost
    // more than it saves.
    if (driverName != "software") return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (!surface || surface->format->BytesPerPixel != 4 || surface->w != lastWidth ||
        surface->h != lastHeight)
        return false;
    if (!fading) under = {};
    const bool composed =
        fading && SDL_RectEquals(&under.area, &screen) &&
        ((under.generation == textures.Generation() && under.finished == lastFinished) ||
         !givenBack.empty()) &&
        under.commands.size() == panel &&
        std::equal(under.commands.begin(), under.commands.end(), list.begin(), SameCommand);
    const std::size_t rowHalves = static_cast<std::size_t>(screen.w) * 2;
    auto row = [&](int y) {
        return reinterpret_cast<std::uint16_t*>(static_cast<Uint8*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(screen.y + y) *
                                                    surface->pitch) +
               static_cast<std::size_t>(screen.x) * 2;
    };
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    if (!composed) {
        SDL_RenderClear(renderer.get());
        SDL_RenderSetClipRect(renderer.get(), &screen);
        for (std::size_t i = shownFrom; i < panel; ++i) {
            const SDL_Rect target = ToPixels(list[i].destination);
            if (target.w > 0 && target.h > 0) DrawOne(list[i], target);
        }
        SDL_RenderSetClipRect(renderer.get(), nullptr);
    } else {
        // Not drawn, but still on screen: their pictures stay in the cache,
        // unless a fade out gave them back.
        for (std::size_t i = shownFrom; i < panel && givenBack.empty(); ++i) {
            const SDL_Rect target = ToPixels(list[i].destination);
            if (target.w > 0 && target.h > 0) Prepare(list[i], target);
        }
        if (screen.x > 0 || screen.y > 0 || screen.w < lastWidth || screen.h < lastHeight)
            SDL_RenderClear(renderer.get());  // the bars
    }
    // What was asked of the renderer is in the window's pixels before they are touched.
    SDL_RenderFlush(renderer.get());
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const unsigned keep = 255u - Channel(list[panel].color.a);
    if (!fading) {
        for (int y = 0; y < screen.h; ++y) Darken(row(y), row(y), rowHalves, keep);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return true;
    }
    if (!composed) {
        // Fading out, the room will not be drawn again: its pictures go before
        // the copy is made from the window's pixels, so both are never held.
        // (Fading in, they are needed as soon as the fade ends.)
        if (darkening) {
            sprites.GiveBackAskedThisFrame();
            givenBack.assign(list.begin() + static_cast<std::ptrdiff_t>(shownFrom),
                             list.begin() + static_cast<std::ptrdiff_t>(panel));
        }
        under.pixels.resize(rowHalves * static_cast<std::size_t>(screen.h));
        for (int y = 0; y < screen.h; ++y)
            std::copy_n(row(y), rowHalves,
                        under.pixels.data() + static_cast<std::size_t>(y) * rowHalves);
        under.area = screen;
        under.commands.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(panel));
        under.generation = textures.Generation();
        under.finished = lastFinished;
    }
    for (int y = 0; y < screen.h; ++y)
        Darken(under.pixels.data() + static_cast<std::size_t>(y) * rowHalves, row(y), rowHalves,
               keep);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

std::size_t SdlRenderDevice::FirstShown(const DrawList& list, const SDL_Rect& screen) const {
    // The topmost video (an opaque picture) over all of the screen hides what is
    // under it: the room under the opening video is not made while it plays.
    for (std::size_t i = list.size(); i-- > 0;) {
        const DrawCommand& command = list[i];
        if (command.kind != DrawCommand::Kind::Texture || Channel(command.color.a) != 255 ||
            !textures.Find(command.textureId) || !textures.IsOpaque(command.textureId))
            continue;
        const SDL_Rect target = ToPixels(command.destination);
        SDL_Rect both;
        if (SDL_IntersectRect(&target, &screen, &both) && SDL_RectEquals(&both, &screen)) return i;
    }
    return 0;
}

const DrawCommand* SdlRenderDevice::FindBackdrop(const DrawList& list) const {
    for (const DrawCommand& c : list)
        if (c.kind == DrawCommand::Kind::Sprite && c.sprite && c.color.a >= 0.99f &&
            c.destination.x <= 0 && c.destination.y <= 0 &&
            c.destination.x + c.destination.width >= ReferenceWidth &&
            c.destination.y + c.destination.height >= ReferenceHeight)
            return &c;
    return nullptr;
}

void SdlRenderDevice::DrawMargins(const DrawCommand& command, const SDL_Rect& target,
                                  bool prepareOnly) {
    // A scene picture that stops short of the window's edges is continued
    // softly: the picture drawn very small and stretched, dimmed, over the
    // visible part of the bleed, so its colours carry on past its edges.
    SDL_Rect inside;
    if (SDL_IntersectRect(&target, &visible, &inside) && SDL_RectEquals(&inside, &visible)) return;
    constexpr int BlurWidth = 24, BlurHeight = 14;
    SdlSpriteCache::Picture picture = sprites.Get(*command.sprite, BlurWidth, BlurHeight);
    if (!picture.texture || prepareOnly) return;
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    constexpr float Dim = 0.78f;
    Color dimmed = command.color;
    dimmed.r *= Dim;
    dimmed.g *= Dim;
    dimmed.b *= Dim;
    Tint(picture.texture, dimmed, picture.opaque);
    SDL_RenderCopy(renderer.get(), picture.texture, nullptr, &visible);
}

SDL_Rect SdlRenderDevice::ShownPart(const SDL_Rect& target) const {
    SDL_Rect shown;
    if (!SDL_IntersectRect(&target, &visible, &shown) || !SDL_RectEquals(&shown, &visible) ||
        SDL_RectEquals(&shown, &target))
        return {0, 0, 0, 0};
    return {shown.x - target.x, shown.y - target.y, shown.w, shown.h};
}

void SdlRenderDevice::DrawSprite(const DrawCommand& command, const SDL_Rect& target) {
    if (&command == backdrop) DrawMargins(command, target, false);
    SdlSpriteCache::Picture picture;
    ReplacePicture(command, target);
    if (command.sprite)
        picture = sprites.Get(*command.sprite, target.w, target.h, ShownPart(target));
    if (picture.pending) return;  // comes in a later frame
    if (!picture.texture) {
        DrawPlaceholder(target, command.color.a);
        return;
    }
    Tint(picture.texture, command.color, picture.opaque);
    if (picture.part.w > 0) {
        // Only the part on screen was drawn: copied where it shows, unstretched
        // (unless the raster came out a pixel short).
        const SDL_Rect place{target.x + picture.part.x, target.y + picture.part.y, picture.part.w,
                             picture.part.h};
        SDL_RenderCopy(renderer.get(), picture.texture, &picture.source, &place);
        return;
    }
    // A raster a pixel off the asked size is drawn as it is: stretching it would blur it all.
    SDL_Rect place = target;
    if (std::abs(picture.width - target.w) <= 2 && std::abs(picture.height - target.h) <= 2) {
        place.w = picture.width;
        place.h = picture.height;
    }
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    SDL_Rect onScreen;
    const bool scaled = textureWidth != place.w || textureHeight != place.h;
    if (scaled && SDL_IntersectRect(&place, &visible, &onScreen) &&
        !SDL_RectEquals(&onScreen, &place) && textureWidth > 0 && textureHeight > 0) {
        // Only the part on screen is stretched: the software renderer would
        // otherwise stretch all of it into a scratch picture first.
        const double sx = static_cast<double>(textureWidth) / place.w;
        const double sy = static_cast<double>(textureHeight) / place.h;
        const int left = static_cast<int>((onScreen.x - place.x) * sx);
        const int top = static_cast<int>((onScreen.y - place.y) * sy);
        const int right = static_cast<int>(std::ceil((onScreen.x + onScreen.w - place.x) * sx));
        const int bottom = static_cast<int>(std::ceil((onScreen.y + onScreen.h - place.y) * sy));
        const SDL_Rect source{left, top, std::max(1, std::min(right, textureWidth) - left),
                              std::max(1, std::min(bottom, textureHeight) - top)};
        SDL_RenderCopy(renderer.get(), picture.texture, &source, &onScreen);
        return;
    }
    SDL_RenderCopy(renderer.get(), picture.texture, nullptr, &place);
}

void SdlRenderDevice::ReplacePicture(const DrawCommand& command, const SDL_Rect& target) {
    // Only a big picture (a room, a memory) is given back at once when another
    // takes its place: a small one, as an animation's frames, may come back soon.
    if (command.kind != DrawCommand::Kind::Sprite || !command.sprite || !command.replaces ||
        static_cast<long long>(target.w) * target.h * 4 <
            static_cast<long long>(visible.w) * visible.h)
        return;
    sprites.Replace(*command.replaces, *command.sprite, target.w, target.h);
}

void SdlRenderDevice::Prepare(const DrawCommand& command, const SDL_Rect& target) {
    if (&command == backdrop) DrawMargins(command, target, true);
    ReplacePicture(command, target);
    if (command.kind == DrawCommand::Kind::Sprite && command.sprite)
        sprites.Prepare(*command.sprite, target.w, target.h, ShownPart(target));
    if (command.kind == DrawCommand::Kind::Text)
        texts.Get(command.text, TextPixelSize(command), target.w, command.alignment,
                  command.latinFont, target.h, SmallestPixelSize(command));
}

int SdlRenderDevice::TextPixelSize(const DrawCommand& command) const {
    return std::max(1, static_cast<int>(std::lround(command.fontSize * scale)));
}

int SdlRenderDevice::SmallestPixelSize(const DrawCommand& command) const {
    return command.smallestFontSize > 0
               ? std::max(1, static_cast<int>(std::lround(command.smallestFontSize * scale)))
               : 0;
}

void SdlRenderDevice::DrawPlaceholder(const SDL_Rect& target, float alpha) {
    const Uint8 a = Channel(alpha);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, a);
    SDL_RenderFillRect(renderer.get(), &target);
    const int cell = std::max(4, static_cast<int>(std::lround(32 * scale)));
    std::vector<SDL_Rect> cells;
    for (int y = 0; y * cell < target.h; ++y)
        for (int x = (y % 2); x * cell < target.w; x += 2)
            cells.push_back({target.x + x * cell, target.y + y * cell,
                             std::min(cell, target.w - x * cell),
                             std::min(cell, target.h - y * cell)});
    SDL_SetRenderDrawColor(renderer.get(), 255, 0, 255, a);
    SDL_RenderFillRects(renderer.get(), cells.data(), static_cast<int>(cells.size()));
}

void SdlRenderDevice::DrawText(const DrawCommand& command, const SDL_Rect& target) {
    SdlTextCache::Line line =
        texts.Get(command.text, TextPixelSize(command), target.w, command.alignment,
                  command.latinFont, target.h, SmallestPixelSize(command));
    if (!line.texture) return;
    SDL_Rect place{target.x, target.y + (target.h - line.height) / 2, line.width, line.height};
    if (command.alignment == TextAlignment::Center)
        place.x = target.x + (target.w - line.width) / 2;
    else if (command.alignment == TextAlignment::Right)
        place.x = target.x + target.w - line.width;
    Tint(line.texture, command.color, false);
    SDL_RenderCopy(renderer.get(), line.texture, nullptr, &place);
}

void SdlRenderDevice::DrawTexture(const DrawCommand& command, const SDL_Rect& target) {
    SDL_Texture* texture = textures.Find(command.textureId);
    if (!texture) return;
    Tint(texture, command.color, textures.IsOpaque(command.textureId));
    SDL_RenderCopy(renderer.get(), texture, nullptr, &target);
}

void SdlRenderDevice::TexturesLost() {
    sprites.Clear();
    texts.Clear();
    under = {};
    kept = {};
    valid = false;
}

void SdlRenderDevice::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window.get(), title.c_str());
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(renderer.get());
}

bool SdlRenderDevice::ReadPixels(RgbImage& image, std::string& error) {
    image.width = OutputWidth();
    image.height = OutputHeight();
    image.pixels.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3, 0);
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(),
                             image.width * 3) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path, std::string& error) {
    RgbImage image;
    return ReadPixels(image, error) && SavePng(image, path, error);
}

}  // namespace platform
