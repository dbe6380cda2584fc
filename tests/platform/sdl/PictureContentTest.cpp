// What the pictures hold against what they cost. A canvas is about the size of
// what it shows: a small prop drawn on a full-screen canvas costs a full-screen
// raster and its memory for nothing. And every scene's backdrop covers the
// margin drawn past the 1920x1080 frame, so a wide or tall screen shows more
// room, not bars.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double FrameW = 1920, FrameH = 1080;
constexpr double BleedW = 2520, BleedH = 1440;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    void Add(const Box& b) {
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    }
};

// A picture drawn with the game's loader: its own size, the box of what shows
// (alpha of 8 or more) in its own units, and whether every pixel is opaque.
struct Drawn {
    double w = 0, h = 0;
    Box content;
    bool opaque = false;
    double holeX = 0, holeY = 0;  // the first pixel that is not opaque, in its own units
};

bool Draw(const std::string& text, Drawn& out) {
    std::smatch m;
    if (!std::regex_search(
            text, m, std::regex(R"re(<svg[^>]*?\swidth="([\d.]+)"[^>]*?\sheight="([\d.]+)")re")))
        return false;
    out.w = std::stod(m[1]), out.h = std::stod(m[2]);
    // A quarter of the size at most, a few units per pixel: quick and fine enough.
    const double scale = std::min(1.0, 480.0 / out.w);
    const int w = std::max(1, static_cast<int>(out.w * scale + 0.5));
    const int h = std::max(1, static_cast<int>(out.h * scale + 0.5));
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out.opaque = true;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const int alpha = row[x * 4 + 3];
            // The loader softens the canvas's outermost pixels: only the inside counts.
            const bool inside = x > 0 && y > 0 && x + 1 < s->w && y + 1 < s->h;
            if (inside && alpha < 250 && out.opaque) {
                out.opaque = false;
                out.holeX = x / scale, out.holeY = y / scale;
            }
            if (alpha >= 8)
                out.content.Add({x / scale, y / scale, (x + 1) / scale, (y + 1) / scale});
        }
    }
    SDL_FreeSurface(s);
    return true;
}

nlohmann::json ReadScene(const fs::path& path) {
    return nlohmann::json::parse(ReadFile(path), nullptr, false, true);
}

// Every picture path named anywhere below `json`.
void Pictures(const nlohmann::json& json, std::vector<std::string>& out) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if (text.starts_with("images/") && text.ends_with(".svg")) out.push_back(text);
    }
    if (json.is_object() || json.is_array())
        for (const auto& value : json) Pictures(value, out);
}

void EachObject(const nlohmann::json& object, double parentX, double parentY,
                const std::function<void(const nlohmann::json&, double, double)>& visit) {
    double x = parentX, y = parentY;
    if (object.contains("position"))
        x += object["position"][0].get<double>(), y += object["position"][1].get<double>();
    visit(object, x, y);
    if (object.contains("children"))
        for (const auto& child : object["children"]) EachObject(child, x, y, visit);
}

void EachObject(const nlohmann::json& scene,
                const std::function<void(const nlohmann::json&, double, double)>& visit) {
    if (scene.contains("objects"))
        for (const auto& object : scene["objects"]) EachObject(object, 0, 0, visit);
}

const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
    if (object.contains("components"))
        for (const auto& c : object["components"])
            if (c.value("type", "") == type) return &c;
    return nullptr;
}

TEST(PictureContent, EveryCanvasIsAboutTheSizeOfWhatItShows) {
    std::map<std::string, Drawn> drawn;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ASSETS_DIR) / "images")) {
        if (entry.path().extension() != ".svg") continue;
        const std::string name = fs::relative(entry.path(), ASSETS_DIR).generic_string();
        ASSERT_TRUE(Draw(ReadFile(entry.path()), drawn[name])) << name << " does not draw";
    }
    ASSERT_GT(drawn.size(), 100u);
    // The pictures one object shows in turn (closed and open, the frames of a
    // lift) share a canvas so that each sits where the others did: together
    // they are measured by what any of them shows.
    std::map<std::string, std::string> group;
    const auto root = [&](std::string p) {
        while (group.count(p) && group[p] != p) p = group[p];
        return p;
    };
    for (const auto& entry : fs::directory_iterator(fs::path(ASSETS_DIR) / "scenes"))
        EachObject(ReadScene(entry.path()), [&](const nlohmann::json& object, double, double) {
            std::vector<std::string> names;
            if (object.contains("components")) Pictures(object["components"], names);
            for (std::size_t i = 1; i < names.size(); ++i) {
                const Drawn &a = drawn[names[0]], &b = drawn[names[i]];
                if (a.w == b.w && a.h == b.h) group[root(names[i])] = root(names[0]);
            }
        });
    std::map<std::string, Box> shown;
    for (const auto& [name, d] : drawn) shown[root(name)].Add(d.content);
    for (const auto& [name, d] : drawn) {
        const Box& box = shown[root(name)];
        ASSERT_FALSE(box.Empty()) << name << " shows nothing";
        // About a tenth more than the content on each side, and a few units for the edge's fade.
        const double slackW = (box.x1 - box.x0) * 0.1 + 10, slackH = (box.y1 - box.y0) * 0.1 + 10;
        EXPECT_LE(d.w, box.x1 - box.x0 + slackW)
            << name << ": a canvas " << d.w << " wide for content " << box.x1 - box.x0
            << " wide (from x " << box.x0 << "); crop it to what it shows";
        EXPECT_LE(d.h, box.y1 - box.y0 + slackH)
            << name << ": a canvas " << d.h << " high for content " << box.y1 - box.y0
            << " high (from y " << box.y0 << "); crop it to what it shows";
    }
}

TEST(PictureContent, EverySceneBackdropCoversTheMarginPastTheFrame) {
    auto story = nlohmann::json::parse(ReadFile(fs::path(ASSETS_DIR) / "data/StoryScenes.json"),
                                       nullptr, false, true);
    ASSERT_FALSE(story.is_discarded());
    std::vector<std::string> scenes = story["storyScenes"];
    scenes.push_back("Menu");
    for (const std::string& scene : scenes) {
        const auto json = ReadScene(fs::path(ASSETS_DIR) / "scenes" / (scene + ".scene.json"));
        ASSERT_FALSE(json.is_discarded()) << scene;
        // A backdrop: the lowest world picture or a frame-sized interface picture at the
        // frame's centre, and every picture a talk swaps it for.
        std::vector<std::pair<std::string, std::string>> backdrops;  // object, picture
        bool video = false;
        EachObject(json, [&](const nlohmann::json& object, double x, double y) {
            const std::string name = object.value("name", "");
            if (ComponentOf(object, "VideoPlayer")) video = true;
            if (object.contains("components"))
                for (const auto& c : object["components"])
                    for (const char* field : {"newsprite", "newsprite2"})
                        if (c.contains(field)) backdrops.emplace_back(name, c[field]);
            if (x != FrameW / 2 || y != FrameH / 2) return;
            const auto* sprite = ComponentOf(object, "SpriteRenderer");
            if (sprite && sprite->value("sortingOrder", 0) == 0 && sprite->contains("sprite")) {
                backdrops.emplace_back(name, (*sprite)["sprite"]);
                EXPECT_FALSE(sprite->contains("size")) << scene << "/" << name << " is stretched";
            }
            const auto* image = ComponentOf(object, "Image");
            const auto* rect = ComponentOf(object, "UiRect");
            if (image && rect && image->contains("sprite") &&
                (*rect)["size"][0].get<double>() >= FrameW &&
                (*rect)["size"][1].get<double>() >= FrameH) {
                backdrops.emplace_back(name, (*image)["sprite"]);
                EXPECT_EQ((*rect)["size"], nlohmann::json::array({BleedW, BleedH}))
                    << scene << "/" << name << " is not drawn to the margin";
            }
        });
        if (backdrops.empty()) {
            EXPECT_TRUE(video) << scene << " has no backdrop at the frame's centre";
            continue;
        }
        for (const auto& [object, picture] : backdrops) {
            Drawn d;
            ASSERT_TRUE(Draw(ReadFile(fs::path(ASSETS_DIR) / picture), d)) << picture;
            EXPECT_TRUE(d.w == BleedW && d.h == BleedH)
                << scene << "/" << object << ": " << picture << " is " << d.w << "x" << d.h
                << ", not the frame and its margin, " << BleedW << "x" << BleedH;
            EXPECT_TRUE(d.opaque) << scene << "/" << object << ": " << picture
                                  << " leaves part of the margin or the frame uncovered, first at ("
                                  << d.holeX << ", " << d.holeY << ") of its canvas";
        }
    }
}

}  // namespace
