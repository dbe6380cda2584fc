/*
 * Holds two tables for the items: identifiers paired with enum values, and Chinese names for
 * display. The first carries its values in the pairs, the second is indexed by the enum's number.
 * A new item therefore needs an entry in both, and in the second at exactly its own position.
 */
#include "game/inventory/ItemName.h"

#include <array>

const std::vector<std::pair<std::string_view, ItemName>>&
platform::EnumTraits<ItemName>::Entries() {
    static const std::vector<std::pair<std::string_view, ItemName>> entries = {
        {"None", ItemName::None},
        {"DrawKey", ItemName::DrawKey},
        {"ClockKey", ItemName::ClockKey},
        {"Needle", ItemName::Needle},
        {"ClockMin", ItemName::ClockMin},
        {"ClockHour", ItemName::ClockHour},
        {"Redflower", ItemName::Redflower},
        {"Blueflower", ItemName::Blueflower},
        {"Purpleflower", ItemName::Purpleflower},
        {"Whiteflower", ItemName::Whiteflower},
        {"Puzzle01", ItemName::Puzzle01},
        {"Puzzle02", ItemName::Puzzle02},
        {"Puzzle02Gery", ItemName::Puzzle02Gery},
        {"Puzzle03", ItemName::Puzzle03},
        {"Puzzle04", ItemName::Puzzle04},
        {"Puzzle05", ItemName::Puzzle05},
        {"juxie", ItemName::juxie},
        {"shuangyu", ItemName::shuangyu},
        {"tianxie", ItemName::tianxie},
        {"photochange", ItemName::photochange},
        {"picshowliq", ItemName::picshowliq},
        {"pen", ItemName::pen},
        {"shaoping", ItemName::shaoping},
        {"keyreal", ItemName::keyreal},
        {"orangecan", ItemName::orangecan},
        {"nouse", ItemName::nouse},
        {"eyes", ItemName::eyes},
        {"ears", ItemName::ears},
    };
    return entries;
}

std::string_view ItemDisplayName(ItemName itemName) {
    // Position equals number: DrawKey = 1 reads the second entry, ears = 27 the last of the 28.
    static constexpr std::array<std::string_view, 28> names = {
        "",       "抽屉钥匙", "时钟柜钥匙", "硬质撬针", "时钟分针", "时钟时针",   "玫瑰",
        "绣球",   "紫罗兰",   "百合",       "拼图01",   "拼图02",   "灰色拼图02", "拼图03",
        "拼图04", "拼图05",   "巨蟹座",     "双鱼座",   "天蝎座",   "古旧照片",   "显影试剂",
        "墨水笔", "染色溶剂", "控制箱钥匙", "灵魂溶液", "鼻子",     "眼睛",       "耳朵"};
    auto value = static_cast<std::int32_t>(itemName);
    // Tested while still signed: -1 is turned away here, whereas the cast to size_t would make it
    // a huge index. 28 fails the upper bound.
    if (value < 1 || value >= static_cast<std::int32_t>(names.size())) return {};
    return names[static_cast<std::size_t>(value)];
}
