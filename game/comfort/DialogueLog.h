#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

// The lines of the conversation under way, as they were shown, for the 记录
// panel. A conversation clears it when it starts and adds each line it shows.
namespace dialoguelog {

void Begin();
void Add(const std::string& speaker, const std::string& line);
// Takes back the last line: it is shown again, in another language.
void DropLast();
void End();
bool Running();
const std::vector<std::string>& Lines();
// True while the 记录 panel is open, or the pointer is on its button:
// the conversation then takes no taps.
bool HoldsTaps();
void SetOpen(bool open);
void SetButton(platform::SceneObject* button);

}  // namespace dialoguelog

// The 记录 button and panel: shown over a conversation, the panel lists its
// lines so far; the arrows scroll, 关闭 goes back to the line where it was.
class DialogueBacklog : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<DialogueBacklog>& t);

    void Open();
    void Close();
    void Scroll(int delta);

    platform::Ref<platform::SceneObject> button;  // 记录, authored hidden
    platform::Ref<platform::SceneObject> panel;   // authored hidden
    platform::Ref<platform::Text> linesText;
    int visibleLines = 8;
    int largeVisibleLines = 0;  // with 文字大小 大; 0: as many as visibleLines

    int First() const { return first; }
    // The lines the panel holds at the player's text size.
    int Shown() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    void Hide();
    int first = 0;
};
