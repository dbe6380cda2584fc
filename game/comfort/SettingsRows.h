#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Lays out the settings panel's rows: each child of this object is one row
// (its label and buttons placed around the row's own origin), put in columns
// from the top, `rowsPerColumn` to a column. Rows that do not fit on one page
// go to the next, and `pageButton` (shown only then) turns the pages, so a
// new setting is one more child in the scene file.
class SettingsRows : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<SettingsRows>& t);

    void NextPage();
    int Page() const { return page; }
    int PageCount() const;

    std::vector<float> columns{0};  // the x of each column's rows
    float top = 0;                  // the y of the first row of a column
    float spacing = 110;
    int rowsPerColumn = 4;
    platform::Ref<platform::SceneObject> pageButton;

protected:
    void Awake() override;

private:
    void Place();

    std::vector<platform::Ref<platform::SceneObject>> rows;
    int page = 0;
};
