#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/inventory/ItemName.h"
#include "platform/core/AtomicSharedPtr.h"
#include "platform/data/EnumTraits.h"

struct ItemDetails;

// Free play or a state in which a dialogue holds the player.
enum class GameState : std::int32_t { Pause = 0, GamePlay = 1 };

template <>
struct platform::EnumTraits<GameState> {
    static const std::vector<std::pair<std::string_view, GameState>>& Entries() {
        static const std::vector<std::pair<std::string_view, GameState>> entries = {
            {"Pause", GameState::Pause}, {"GamePlay", GameState::GamePlay}};
        return entries;
    }
};

// The handler list of one event. The list is never changed in place: a
// subscribe or unsubscribe builds a new list and swaps it in whole, so a raise
// that is running keeps calling the snapshot it started with.
template <class... Payload>
class GameEvent {
public:
    // Appends (object, fn); subscribing twice makes it run twice per raise.
    template <class T>
    void Subscribe(T* object, void (T::*fn)(Payload...)) {
        Handler handler{object, std::make_shared<const Member<T>>(fn)};
        Replace([&](const List* old) {
            auto next = old ? std::make_shared<List>(*old) : std::make_shared<List>();
            next->push_back(handler);
            return next;
        });
    }

    // Removes the last equal (object, fn) pair; does nothing when there is none.
    template <class T>
    void Unsubscribe(T* object, void (T::*fn)(Payload...)) {
        const Member<T> wanted(fn);
        Replace([&](const List* old) -> std::shared_ptr<const List> {
            if (!old) return nullptr;
            for (auto it = old->rbegin(); it != old->rend(); ++it) {
                if (it->object != static_cast<void*>(object) || !it->call->Same(wanted)) continue;
                auto next = std::make_shared<List>(*old);
                next->erase(next->begin() + (std::distance(it, old->rend()) - 1));
                return next;
            }
            return nullptr;  // unchanged
        });
    }

    std::size_t HandlerCount() const {
        auto list = handlers.load();
        return list ? list->size() : 0;
    }

private:
    friend class EventHandler;

    struct Call {
        virtual ~Call() = default;
        virtual void Run(void* object, Payload... payload) const = 0;
        virtual bool Same(const Call& other) const = 0;
    };
    template <class T>
    struct Member final : Call {
        explicit Member(void (T::*method)(Payload...)) : fn(method) {}
        void Run(void* object, Payload... payload) const override {
            (static_cast<T*>(object)->*fn)(std::forward<Payload>(payload)...);
        }
        bool Same(const Call& other) const override {
            auto* o = dynamic_cast<const Member*>(&other);
            return o && o->fn == fn;
        }
        void (T::*fn)(Payload...);
    };
    struct Handler {
        void* object;
        std::shared_ptr<const Call> call;
    };
    using List = std::vector<Handler>;

    // Compare-and-swap loop: `build` returns the new list, or nothing to keep the old one.
    template <class Build>
    void Replace(Build&& build) {
        auto old = handlers.load();
        for (;;) {
            std::shared_ptr<const List> next = build(old.get());
            if (!next) return;
            if (handlers.compare_exchange_weak(old, next)) return;
        }
    }

    void Raise(Payload... payload) const {
        auto snapshot = handlers.load();
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h.call->Run(h.object, payload...);
    }

    platform::AtomicSharedPtr<const List> handlers;
};

// The static event bus through which managers and scene components talk.
// Subscribe when active, unsubscribe when inactive:
//   EventHandler::AfterSceneLoadedEvent.Subscribe(this, &GameManager::OnAfterSceneLoadedEvent);
// Raise with the Call... functions.
//
// Payloads that may be absent: an item record is `const ItemDetails*` (a record
// of the loaded catalogue, or nullptr); a game name is std::optional<std::string>.
class EventHandler {
public:
    EventHandler() = delete;

    static inline GameEvent<const ItemDetails*, int> UpdateUIEvent;
    static inline GameEvent<> BeforeSceneUnloadEvent;
    static inline GameEvent<> AfterSceneLoadedEvent;
    static inline GameEvent<const ItemDetails*, bool> ItemSelectedEvent;
    static inline GameEvent<ItemName> UseItemEvent;
    static inline GameEvent<ItemName> ItemUsedEvent;
    static inline GameEvent<int> ChangeItemEvent;
    static inline GameEvent<GameState> GameStateChangeEvent;
    static inline GameEvent<const std::optional<std::string>&> GamePassEvent;
    static inline GameEvent<int> StartNewGameEvent;

    static void CallUpdateUIEvent(const ItemDetails* itemDetails, int index) {
        UpdateUIEvent.Raise(itemDetails, index);
    }
    static void CallBeforeSceneUnloadEvent() { BeforeSceneUnloadEvent.Raise(); }
    static void CallAfterSceneLoadedEvent() { AfterSceneLoadedEvent.Raise(); }
    static void CallItemSelectedEvent(const ItemDetails* itemDetails, bool isSelected) {
        ItemSelectedEvent.Raise(itemDetails, isSelected);
    }
    static void CallUseItemEvent(ItemName obj) { UseItemEvent.Raise(obj); }
    static void CallItemUsedEvent(ItemName itemName) { ItemUsedEvent.Raise(itemName); }
    static void CallChangeItemEvent(int index) { ChangeItemEvent.Raise(index); }
    static void CallGameStateChangeEvent(GameState gameState) {
        GameStateChangeEvent.Raise(gameState);
    }
    static void CallGamePassEvent(const std::optional<std::string>& gameName) {
        GamePassEvent.Raise(gameName);
    }
    static void CallStartNewGameEvent(int gameWeek) { StartNewGameEvent.Raise(gameWeek); }
};
