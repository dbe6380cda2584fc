#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/EnumTraits.h"

// Every item the player can carry. The names and numbers are stored in save
// files and scene data, so they never change. None means "no item".
enum class ItemName : std::int32_t {
    None = 0,
    DrawKey = 1,
    ClockKey = 2,
    Needle = 3,
    ClockMin = 4,
    ClockHour = 5,
    Redflower = 6,
    Blueflower = 7,
    Purpleflower = 8,
    Whiteflower = 9,
    Puzzle01 = 10,
    Puzzle02 = 11,
    Puzzle02Gery = 12,
    Puzzle03 = 13,
    Puzzle04 = 14,
    Puzzle05 = 15,
    juxie = 16,
    shuangyu = 17,
    tianxie = 18,
    photochange = 19,
    picshowliq = 20,
    pen = 21,
    shaoping = 22,
    keyreal = 23,
    orangecan = 24,
    nouse = 25,
    eyes = 26,
    ears = 27,
};

template <>
struct platform::EnumTraits<ItemName> {
    static const std::vector<std::pair<std::string_view, ItemName>>& Entries();
};

// The Chinese name the tooltip shows; empty for None and for any value outside 1..27.
std::string_view ItemDisplayName(ItemName itemName);
