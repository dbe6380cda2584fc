#include "game/comfort/SettingsRows.h"

#include <algorithm>

#include "platform/data/TypeBuilder.h"

void SettingsRows::Describe(platform::TypeBuilder<SettingsRows>& t) {
    t.Field("columns", &SettingsRows::columns);
    t.Field("top", &SettingsRows::top);
    t.Field("spacing", &SettingsRows::spacing);
    t.Field("rowsPerColumn", &SettingsRows::rowsPerColumn);
    t.Field("pageButton", &SettingsRows::pageButton);
    t.Method("NextPage", &SettingsRows::NextPage);
    t.Check([](const SettingsRows& r, platform::LoadContext& ctx) {
        if (r.columns.empty() || r.rowsPerColumn < 1)
            ctx.Fail("columns must name at least one column and rowsPerColumn be at least 1");
    });
}

int SettingsRows::PageCount() const {
    const int perPage = std::max(1, rowsPerColumn) * std::max<int>(1, columns.size());
    return std::max(1, (static_cast<int>(rows.size()) + perPage - 1) / perPage);
}

void SettingsRows::Awake() {
    // The rows are the children as authored; the ones hidden in the file stay out.
    for (std::size_t i = 0; i < Object().ChildCount(); ++i)
        if (platform::SceneObject* row = Object().Child(i); row->ActiveSelf())
            rows.emplace_back(row);
    Place();
}

void SettingsRows::NextPage() {
    page = (page + 1) % PageCount();
    Place();
}

void SettingsRows::Place() {
    if (columns.empty()) return;
    const int perColumn = std::max(1, rowsPerColumn);
    const int perPage = perColumn * static_cast<int>(columns.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        platform::SceneObject* row = rows[i].Get();
        if (!row) continue;
        const int index = static_cast<int>(i);
        const int onPage = index % perPage;
        const float x = columns[static_cast<std::size_t>(onPage / perColumn)];
        const float y = top + spacing * static_cast<float>(onPage % perColumn);
        row->SetLocalPosition({x, y, row->LocalPosition().z});
        row->SetActive(index / perPage == page);
    }
    if (pageButton) pageButton->SetActive(PageCount() > 1);
}
