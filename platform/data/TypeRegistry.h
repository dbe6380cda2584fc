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

namespace platform {

class Component;
class DataAsset;
class Engine;
class Scene;
class SceneObject;
class LoadContext;
template <class T>
class TypeBuilder;

// A constant argument of a callback-list entry or a method called by name.
using ArgValue = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };
const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const ArgValue& value);

struct FieldInfo {
    std::string name;
    bool sceneName = false;  // holds a scene name: loading checks the scene exists
    std::string group;       // the heading the field is listed under ("" for none)
    std::function<bool(void* object, const nlohmann::json& value, LoadContext& context)> read;
    // For a text field: the text of `object`'s field (checked after a load).
    std::function<const std::string*(void* object)> text;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* object, const ArgValue& arg)> call;
};

// What the engine knows of a registered class: built once from its Describe.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::function<void(void* object, LoadContext& context)>> checks;
    std::function<std::unique_ptr<Component>()> createComponent;  // concrete components
    std::function<std::shared_ptr<DataAsset>()> createData;       // concrete data assets
    // Turn a Component or DataAsset base pointer back into a pointer to this type.
    std::function<void*(Component*)> fromComponent;
    std::function<void*(DataAsset*)> fromData;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
};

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
    // programmer error and stops the program. Defined in TypeBuilder.h.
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
    LoadContext(Engine& owner, std::string fileName, Scene* target)
        : engine(&owner), scene(target), file(std::move(fileName)) {}

    Engine& GetEngine() const { return *engine; }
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
    Engine* engine;
    Scene* scene;
    std::string file;
    std::string error;
    std::vector<std::string> warnings;
    std::vector<Deferred> deferred;
};

}  // namespace platform
