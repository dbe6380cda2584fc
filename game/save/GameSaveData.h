#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/inventory/ItemName.h"

// One saveable manager's record. Each manager fills only its own members; the
// rest stay 0 or absent (null in the file). The containers are shared with
// the manager that made the record, not copied: a save writes them at once,
// and a restore hands the loaded containers to the manager to keep.
struct GameSaveData {
    std::int32_t gameWeek = 0;
    std::optional<std::string> currentScene;
    std::int32_t currentIndex = 0;
    std::shared_ptr<std::map<std::string, bool>> miniGameStateDict;
    std::shared_ptr<std::map<ItemName, bool>> itemAvailableDict;
    std::shared_ptr<std::map<std::string, bool>> interactiveStateDict;
    std::shared_ptr<std::vector<ItemName>> itemList;
};
