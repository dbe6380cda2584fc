/*
 * Reads callback lists from JSON and runs them. Read checks the shape, method and argument of each
 * entry at once, but leaves finding the target object to a deferred step. Invoke then calls the
 * entries in list order, followed by the callbacks held in the added list. An entry whose
 * component is "SceneObject" acts on the object itself instead of on one of its components.
 */
#include "platform/data/CallbackList.h"

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/EngineCore.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

namespace platform {
namespace {

constexpr std::string_view ObjectPseudoType = "SceneObject";

// Keep these pairs in step with Invoke, which reads the argument of SetActive with std::get<bool>;
// that throws for any other kind.
bool ObjectMethodArgOk(std::string_view method, ArgKind arg) {
    return (method == "SetActive" && arg == ArgKind::Bool) ||
           (method == "Destroy" && arg == ArgKind::None);
}

// The component on `object` whose type is `type` or derives from it.
Component* FindTyped(SceneObject& object, const TypeInfo& type) {
    // The first match in attachment order wins, and components without a type are passed over.
    for (const auto& c : object.Components())
        if (c->Type() && c->Type()->IsA(type)) return c.get();
    return nullptr;
}

}  // namespace

void CallbackList::Invoke() const {
    // Copies, so that a callback may change the list it was called from.
    auto entriesNow = entries;
    auto addedNow = added;
    for (const auto& e : entriesNow) {
        // Looked up when the entry's turn comes, because an earlier callback may have destroyed
        // this target.
        SceneObject* object = e.object.Get();
        if (!object) continue;  // the target was destroyed
        if (e.component == ObjectPseudoType) {
            if (e.method == "SetActive")
                object->SetActive(std::get<bool>(e.arg));
            else if (e.method == "Destroy")
                object->Destroy();
            continue;
        }
        const TypeInfo* type =
            object->OwnerScene().Core().Service<TypeRegistry>().Find(e.component);
        if (!type) continue;
        Component* target = FindTyped(*object, *type);
        if (!target) continue;
        // The method is sought on the target's actual type, not the one named in the entry, so a
        // derived class's own method of that name is chosen. The pointer conversion comes from
        // that same type.
        if (const MethodInfo* m = target->Type()->FindMethod(e.method))
            m->call(target->Type()->fromComponent(target), e.arg);
    }
    for (const auto& callback : addedNow) callback();
}

bool FieldReader<CallbackList>::Read(CallbackList& list, const nlohmann::json& value,
                                     LoadContext& ctx) {
    // Null succeeds and leaves the list as it was, while an empty array clears the entries.
    if (value.is_null()) return true;
    if (!value.is_array()) return ctx.Fail("expected a list of callbacks");
    list.entries.clear();
    // Sized in full before the loop because the deferred steps keep references to the entries.
    // Growing the vector later could move them and leave those references dangling.
    list.entries.resize(value.size());
    const std::string field = ctx.fieldName;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Carries the index while an entry is read, so the third entry of a field "f" is "f[2]".
        ctx.fieldName = field + "[" + std::to_string(i) + "]";
        const auto& j = value[i];
        if (!j.is_object()) return ctx.Fail("expected {\"object\", \"component\", \"method\"}");
        // A misspelt key such as "args" is refused here; otherwise the entry would load without
        // its argument.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "object" && it.key() != "component" && it.key() != "method" &&
                it.key() != "arg")
                return ctx.Fail("unknown key \"" + it.key() + "\"");
        if (!j.contains("object") || !j["object"].is_string() || !j.contains("component") ||
            !j["component"].is_string() || !j.contains("method") || !j["method"].is_string())
            return ctx.Fail("a callback needs \"object\", \"component\" and \"method\" strings");
        CallbackList::Entry& entry = list.entries[i];
        entry.objectPath = j["object"].get<std::string>();
        entry.component = j["component"].get<std::string>();
        entry.method = j["method"].get<std::string>();
        if (j.contains("arg")) {
            const auto& a = j["arg"];
            if (a.is_boolean())
                entry.arg = a.get<bool>();
            else if (a.is_number_integer()) {
                // The range is checked in the number's own signedness. Read as signed first,
                // 18446744073709551615 would become -1 and pass; 3000000000 is refused as too
                // large for an int.
                if (a.is_number_unsigned() ? !std::in_range<int>(a.get<std::uint64_t>())
                                           : !std::in_range<int>(a.get<std::int64_t>()))
                    return ctx.Fail("\"arg\" is out of range");
                entry.arg = static_cast<int>(a.get<std::int64_t>());
            } else if (a.is_number()) {
                float number = 0;
                if (!detail::JsonToFloat(a, number)) return ctx.Fail("\"arg\" is out of range");
                entry.arg = number;
            } else if (a.is_string())
                entry.arg = a.get<std::string>();
            else
                return ctx.Fail("\"arg\" must be a bool, a number or a string");
        }
        ArgKind given = KindOf(entry.arg);
        if (entry.component == ObjectPseudoType) {
            if (!ObjectMethodArgOk(entry.method, given))
                return ctx.Fail("SceneObject offers SetActive(bool) and Destroy()");
        } else {
            const TypeInfo* type = ctx.Types().Find(entry.component);
            if (!type) return ctx.Fail("unknown component type \"" + entry.component + "\"");
            // Checking the kind here lets the stored argument match what the method takes: 3 for a
            // Float method is stored as 3.0, while 1.0 for an Int method is refused.
            const MethodInfo* method = type->FindMethod(entry.method);
            if (!method)
                return ctx.Fail("no method \"" + entry.method + "\" on " + entry.component);
            // A whole number may stand where a number is expected.
            if (method->arg == ArgKind::Float && given == ArgKind::Int)
                entry.arg = static_cast<float>(std::get<int>(entry.arg));
            else if (method->arg != given)
                return ctx.Fail(entry.component + "." + entry.method + " takes " +
                                ArgKindName(method->arg));
        }
        if (!ctx.TargetScene()) return ctx.Fail("callbacks are only allowed in scenes");
        // The type lookup is not tested for null because the same name was found above; only the
        // object and its component remain to be checked.
        ctx.Defer([&entry](LoadContext& c) {
            SceneObject* object = c.ResolveObject(entry.objectPath);
            if (!object) return c.Fail("no object \"" + entry.objectPath + "\"");
            if (entry.component != ObjectPseudoType) {
                const TypeInfo* type = c.Types().Find(entry.component);
                if (!FindTyped(*object, *type))
                    return c.Fail("no " + entry.component + " on \"" + entry.objectPath + "\"");
            }
            // Kept as a handle, so after the target's destruction Invoke finds it empty and skips
            // the entry.
            entry.object = object;
            return true;
        });
    }
    // Restores the plain field name for whatever uses the context next.
    ctx.fieldName = field;
    return true;
}

}  // namespace platform
