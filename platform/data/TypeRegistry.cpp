/*
 * Looks up registered classes by name or C++ type and fills their objects from JSON, walking the
 * keys and handing each value to the matching field's reader. A LoadContext travels along with the
 * load: its location fields say where reading is, Fail and Warn build their messages from them,
 * and steps that need the finished file wait in a queue until RunDeferred.
 */
#include "platform/data/TypeRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/EngineCore.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

bool TypeRegistry::ReadObject(const TypeInfo& type, void* object, const nlohmann::json& value,
                              LoadContext& context, std::initializer_list<std::string_view> skip) {
    // Nested objects (a struct in a list) name their fields after the outer one.
    const std::string outerField = context.fieldName;
    // The walk follows the JSON, so a field whose key is absent keeps the value the object already
    // had. With outer field "items" and key "speed" the location becomes "items.speed".
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        context.fieldName = outerField.empty() ? key : outerField + "." + key;
        const FieldInfo* field = type.FindField(key);
        if (!field) return context.Fail("unknown field");
        context.expectSceneName = field->sceneName;
        bool ok = field->read(object, it.value(), context);
        // Cleared before the result is checked, so the flag covers this one read even when it
        // fails.
        context.expectSceneName = false;
        if (!ok) return false;
    }
    context.fieldName = outerField;
    return true;
}

std::string LoadContext::Location() const {
    std::string where = file + ": ";
    if (!objectPath.empty()) where += "object \"" + objectPath + "\": ";
    if (!typeName.empty()) {
        where += typeName;
        if (!fieldName.empty()) where += "." + fieldName;
        where += ": ";
    } else if (!fieldName.empty()) {
        where += fieldName + ": ";
    }
    return where;
}

bool LoadContext::Fail(std::string_view problem) {
    // The first message stays, since callers further out may call Fail again while the false
    // result travels back.
    if (error.empty()) error = Location() + std::string(problem);
    return false;
}

void LoadContext::Warn(std::string_view problem) {
    warnings.push_back(Location() + std::string(problem));
}

void LoadContext::Defer(std::function<bool(LoadContext&)> step) {
    deferred.push_back({objectPath, typeName, fieldName, std::move(step)});
}

bool LoadContext::RunDeferred() {
    for (auto& d : deferred) {
        // Reading has moved on since the step was queued, so its saved location goes back first;
        // otherwise a failing step would name the wrong object and field.
        objectPath = d.objectPath;
        typeName = d.typeName;
        fieldName = d.fieldName;
        if (!d.step(*this)) return false;
    }
    deferred.clear();
    return true;
}

Engine& LoadContext::GetEngine() const {
    return core->GetEngine();
}

TypeRegistry& LoadContext::Types() const {
    return core->Service<TypeRegistry>();
}

bool LoadContext::SceneExists(std::string_view name) const {
    return core->SceneExists(name);
}

SceneObject* LoadContext::ResolveObject(std::string_view path) {
    return scene ? scene->Find(path) : nullptr;
}

}  // namespace platform
