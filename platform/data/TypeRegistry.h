#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {

class Component;
class DataAsset;
class Engine;
class EngineCore;
class Scene;
class SceneObject;
class LoadContext;
template <class T>
class TypeBuilder;

// Base of editor-authored data objects loaded from assets/data/*.json.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& AssetPath() const { return assetPath; }

private:
    friend class Assets;
    std::string assetPath;
};

// The registered classes. Each layer has one explicit list that registers its
// types (RegisterPlatformTypes, RegisterGameTypes).
class TypeRegistry {
public:
    // Registering a type a second time, or a second type under a taken name, is a
    // programmer error and stops the program. Defined in TypeBuilder.h, beside
    // REGISTER_TYPE, which registers a class under its own name.
    template <class T>
    TypeInfo& Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }

    // Sets fields of `object` (of type `type`) from a JSON object; keys in `skip`
    // are left alone. Fails with the first problem in `context`.
    static bool ReadObject(const TypeInfo& type, void* object, const nlohmann::json& value,
                           LoadContext& context, std::initializer_list<std::string_view> skip);

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

// Where a loader is and what went wrong, so the one message names file, object and field.
class LoadContext {
public:
    LoadContext(EngineCore& owner, std::string fileName, Scene* target)
        : core(&owner), scene(target), file(std::move(fileName)) {}

    // For a game type's checks; the engine's own readers use Core() and Types().
    Engine& GetEngine() const;
    EngineCore& Core() const { return *core; }
    TypeRegistry& Types() const;
    bool SceneExists(std::string_view name) const;
    Scene* TargetScene() const { return scene; }
    const std::string& File() const { return file; }

    std::string objectPath;
    std::string typeName;
    std::string fieldName;
    bool expectSceneName = false;

    // "FILE: object "PATH": TYPE.FIELD: " as far as known.
    std::string Location() const;
    // Records the first failure and returns false.
    bool Fail(std::string_view problem);
    void Warn(std::string_view problem);
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    const std::vector<std::string>& Warnings() const { return warnings; }

    // Runs after the whole file is built (reference resolution); keeps the location.
    void Defer(std::function<bool(LoadContext&)> step);
    bool RunDeferred();

    SceneObject* ResolveObject(std::string_view path);

private:
    struct Deferred {
        std::string objectPath, typeName, fieldName;
        std::function<bool(LoadContext&)> step;
    };
    EngineCore* core;
    Scene* scene;
    std::string file;
    std::string error;
    std::vector<std::string> warnings;
    std::vector<Deferred> deferred;
};

}  // namespace platform
