/*
 * Implements the JSON side of the field readers, so that the templates in the header can work with
 * a forward-declared JSON type. The readers check the kind of value first, then write the result,
 * and report a mismatch through `ctx.Fail`, whose result they return. Most finish at once, but a
 * reference to a scene object is only queued here and gets its value when the LoadContext runs its
 * deferred work. Lists and nested structs lead back into the other readers, through a callback or
 * through TypeRegistry::ReadObject.
 */
#include "platform/data/TypeBuilder.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace platform::detail {

bool ReadBool(bool& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
}

// A JSON number as a float; false when it lies outside float's range (a cast
// would be undefined).
bool JsonToFloat(const nlohmann::json& j, float& out) {
    // Reads as double first so the range can be tested before narrowing: 1e39 fits a double but
    // not a float. The negated test also turns away NaN.
    const double value = j.get<double>();
    if (!(value >= -std::numeric_limits<float>::max() &&
          value <= std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadInteger(std::int64_t& out, const nlohmann::json& j, LoadContext& ctx) {
    // Goes by how the number is written: 3 passes, while 3.0 is stored as floating point and
    // refused.
    if (!j.is_number_integer()) return ctx.Fail("expected a whole number");
    // The parser keeps non-negative integers as unsigned 64-bit values, so 9223372036854775808
    // would turn negative if read as signed. Narrower field types are range-checked by the caller.
    if (j.is_number_unsigned() && !std::in_range<std::int64_t>(j.get<std::uint64_t>()))
        return ctx.Fail("number out of range");
    out = j.get<std::int64_t>();
    return true;
}

// Whole numbers are accepted too. The limit for float fields is tested by the caller.
bool ReadNumber(double& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number");
    out = j.get<double>();
    return true;
}

bool ReadString(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected a string");
    out = j.get<std::string>();
    // An empty name is refused after the load, with a missing one.
    if (ctx.expectSceneName && !out.empty() && !ctx.SceneExists(out))
        return ctx.Fail("unknown scene \"" + out + "\"");
    return true;
}

// Only fetches the text; the enum's FieldReader looks it up. Unlike ReadString, it refuses null.
bool ReadEnumName(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a name");
    out = j.get<std::string>();
    return true;
}

// `most` is 2 or 3 and may not exceed the three slots of `values`. A missing z stays 0, so [4, 5]
// gives (4, 5, 0), and `out` is untouched on failure.
bool ReadVector(Vector3& out, std::size_t most, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2 || j.size() > most)
        return ctx.Fail(most == 2 ? "expected [x, y]" : "expected [x, y] or [x, y, z]");
    float values[3] = {0, 0, 0};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.Fail("expected numbers");
        if (!JsonToFloat(j[i], values[i])) return ctx.Fail("number out of range");
    }
    out = Vector3{values[0], values[1], values[2]};
    return true;
}

bool ReadColor(Color& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        return ctx.Fail("expected [r, g, b] or [r, g, b, a] from 0 to 1");
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.Fail("expected numbers");
        if (!JsonToFloat(j[i], c[i])) return ctx.Fail("number out of range");
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

bool IsNull(const nlohmann::json& j) {
    return j.is_null();
}

bool ReadList(const nlohmann::json& j, LoadContext& ctx,
              const std::function<void(std::size_t)>& resize,
              const std::function<bool(std::size_t, const nlohmann::json&)>& item) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    // The full size is set before any element is read because a deferred reference keeps the
    // address of its element, which later growth would move.
    resize(j.size());
    // Kept aside because the loop overwrites the name. Nested lists build on it, giving names such
    // as "rows[2][0]".
    const std::string field = ctx.fieldName;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ctx.fieldName = field + "[" + std::to_string(i) + "]";
        // An empty single reference may mean "none"; an empty place in a list is a mistake
        // the code using the list would trip over.
        if (j[i].is_null()) return ctx.Fail("is null: a list holds no empty entries");
        if (!item(i, j[i])) return false;
    }
    ctx.fieldName = field;
    return true;
}

namespace {
// False means an error; true with an empty `path` means the reference is null. Null is tested
// before the scene, so it is accepted outside scenes as well.
bool ReadObjectPath(std::optional<std::string>& path, const nlohmann::json& j, LoadContext& ctx) {
    path.reset();
    if (j.is_null()) return true;
    if (!j.is_string()) return ctx.Fail("expected an object path");
    if (!ctx.TargetScene()) return ctx.Fail("object references are only allowed in scenes");
    path = j.get<std::string>();
    return true;
}
}  // namespace

// `set` usually holds the address of the field, which therefore has to stay in place until the
// deferred work has run.
bool ReadReference(const nlohmann::json& j, LoadContext& ctx, std::type_index target,
                   void* (*fromComponent)(Component*), std::function<void(void*)> set) {
    std::optional<std::string> path;
    if (!ReadObjectPath(path, j, ctx)) return false;
    if (!path) {
        set(nullptr);
        return true;
    }
    // The closure owns its copy of the path, since the local one is gone by the time it runs.
    ctx.Defer([target, fromComponent, set = std::move(set), path = *path](LoadContext& c) {
        SceneObject* object = c.ResolveObject(path);
        if (!object) return c.Fail("no object \"" + path + "\"");
        if (!fromComponent) {
            set(object);
            return true;
        }
        // The first match wins. `fromComponent` is a dynamic cast, so a field of a base type also
        // accepts a derived component.
        for (const auto& component : object->Components())
            if (void* found = fromComponent(component.get())) {
                set(found);
                return true;
            }
        // Looked up just for the message; an unregistered type is called "component".
        const TypeInfo* info = c.Types().Find(target);
        return c.Fail("no " + (info ? info->name : std::string("component")) + " on \"" + path +
                      "\"");
    });
    return true;
}

// Yields the path alone, with null as no path; loading the asset is left to the caller.
bool ReadAssetPath(std::optional<std::string>& path, const nlohmann::json& j, LoadContext& ctx) {
    path.reset();
    if (j.is_null()) return true;
    if (!j.is_string()) return ctx.Fail("expected an asset path");
    path = j.get<std::string>();
    return true;
}

// `out` must point to an object of exactly the class that `type` describes, because the field
// readers cast it back unchecked.
bool ReadNested(const TypeInfo* type, void* out, const nlohmann::json& j, LoadContext& ctx) {
    if (!type) return ctx.Fail("type not registered");
    if (!j.is_object()) return ctx.Fail("expected an object");
    return TypeRegistry::ReadObject(*type, out, j, ctx, {});
}

}  // namespace platform::detail
