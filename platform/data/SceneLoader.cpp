/*
 * Turns scene text into a Scene by parsing the JSON, checking its outer shape and building the
 * objects depth-first, each with its components before its children. Fields are read as each
 * component is created, but references to objects wait in the LoadContext until the whole tree
 * stands. Then the deferred references are resolved, and after them the checks of each component's
 * type run. The one LoadContext is shared by all these steps and holds the object path, type and
 * field that a failure message names, so the code updates them as it moves. The first failure
 * returns null and drops the half-built scene.
 */
#include "platform/data/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/EngineCore.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

namespace platform {
// State for one Load call. `built` lists the components in creation order for the final checks;
// its pointers don't own anything, as the scene objects hold the components.
struct SceneLoader::Builder {
    EngineCore& engine;
    Scene& scene;
    LoadContext& ctx;
    std::vector<std::pair<Component*, const TypeInfo*>> built;

    bool BuildObject(const nlohmann::json& j, SceneObject* parent, const std::string& parentPath,
                     std::size_t index) {
        // Until the name has been checked, errors locate the object by its index: the third child
        // of "Hall" is "Hall/#2", the third root "#2".
        std::string here = parentPath.empty() ? "#" + std::to_string(index)
                                              : parentPath + "/#" + std::to_string(index);
        ctx.objectPath = here;
        ctx.typeName.clear();
        ctx.fieldName.clear();
        if (!j.is_object()) return ctx.Fail("expected an object");
        if (!j.contains("name") || !j["name"].is_string())
            return ctx.Fail("needs a \"name\" string");
        std::string name = j["name"].get<std::string>();
        // The slash separates the parts of an object path, so a name containing one would make
        // paths ambiguous.
        if (name.empty() || name.find('/') != std::string::npos)
            return ctx.Fail("a name must be non-empty and have no '/'");
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx.objectPath = path;
        SceneObject& object = parent ? parent->AddChild(name) : scene.AddRoot(name);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const auto& v = it.value();
            ctx.fieldName = key;
            // These keys are valid but handled outside the loop. Without this line they would end
            // up as unknown keys.
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "tag") {
                if (!v.is_string()) return ctx.Fail("expected a string");
                object.SetTag(v.get<std::string>());
            } else if (key == "active") {
                if (!v.is_boolean()) return ctx.Fail("expected true or false");
                object.activeSelf = v.get<bool>();
            } else if (key == "position") {
                Vector3 p;
                if (!ReadValue(p, v, ctx)) return false;
                object.SetLocalPosition(p);
            } else {
                return ctx.Fail("unknown key");
            }
        }
        ctx.fieldName.clear();
        if (j.contains("components")) {
            const auto& list = j["components"];
            if (!list.is_array()) return ctx.Fail("\"components\" must be a list");
            for (const auto& c : list) {
                ctx.typeName.clear();
                ctx.fieldName.clear();
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    return ctx.Fail("a component needs a \"type\" string");
                std::string typeName = c["type"].get<std::string>();
                const TypeInfo* type = ctx.Types().Find(typeName);
                if (!type || !type->createComponent)
                    return ctx.Fail("unknown component type \"" + typeName + "\"");
                ctx.typeName = typeName;
                auto component = type->createComponent();
                component->type = type;
                // Taken before the move below, which leaves `component` empty. The component
                // itself stays where it is on the heap, so the pointer remains good.
                Component* raw = component.get();
                component->owner = &object;
                object.components.push_back(std::move(component));
                // The field readers cast their void pointer straight back to the registered class,
                // so it must come from `fromComponent` and not be the plain Component pointer,
                // whose address can differ.
                if (!TypeRegistry::ReadObject(*type, type->fromComponent(raw), c, ctx, {"type"}))
                    return false;
                built.emplace_back(raw, type);
            }
        }
        // Otherwise an error in "children" would be blamed on the last component.
        ctx.typeName.clear();
        ctx.fieldName.clear();
        if (j.contains("children")) {
            const auto& list = j["children"];
            if (!list.is_array()) return ctx.Fail("\"children\" must be a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!BuildObject(list[i], &object, path, i)) return false;
        }
        return true;
    }
};

std::unique_ptr<Scene> SceneLoader::Load(EngineCore& engine, std::string_view name,
                                         std::string_view text, const std::string& file,
                                         std::string& error) {
    nlohmann::json json;
    try {
        // The last two arguments make the parser throw on bad input and skip comments.
        json = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        error = file + ": not valid JSON at byte " + std::to_string(e.byte);
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for any type is an out-of-range error, not a parse error.
        error = file + ": not readable JSON: " + e.what();
        return nullptr;
    }
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        error = file + ": expected { \"objects\": [ ... ] }";
        return nullptr;
    }
    // Refusing other keys makes a misspelt one an error instead of data that is quietly ignored.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "objects") {
            error = file + ": unknown key \"" + it.key() + "\"";
            return nullptr;
        }
    auto scene = std::make_unique<Scene>(std::string(name), engine);
    LoadContext ctx(engine, file, scene.get());
    Builder builder{engine, *scene, ctx, {}};
    const auto& objects = json["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!builder.BuildObject(objects[i], nullptr, "", i)) {
            error = ctx.Error();
            return nullptr;
        }
    }
    // Must come after the loop over all roots: a component in the first root may refer to an
    // object in the last.
    if (!ctx.RunDeferred()) {
        error = ctx.Error();
        return nullptr;
    }
    // Checks may look at resolved references, so they follow RunDeferred. The context still
    // describes whatever was handled last and is set again for each component.
    for (auto& [component, type] : builder.built) {
        ctx.objectPath = component->Object().Path();
        ctx.typeName = type->name;
        ctx.fieldName.clear();
        for (const auto& check : type->checks) {
            check(type->fromComponent(component), ctx);
            // A check returns nothing; its failure shows only in the context.
            if (ctx.Failed()) {
                error = ctx.Error();
                return nullptr;
            }
        }
    }
    for (const auto& warning : ctx.Warnings()) Log::Write("Scene warning: " + warning);
    return scene;
}

}  // namespace platform
