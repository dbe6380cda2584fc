#pragma once

#include "platform/core/Input.h"

// One tap, one action: a control that acts on a tap (跳过, closing 记录) takes
// the pointer's press, so what reads the pointer itself (a talk, the offer of
// 跳过) lets that press go. A press down and up within one frame, as a phone
// may send it, is then not a second tap for them.
namespace tapuse {

// Called by the control as it acts, within the frame of the tap.
void Take(const platform::Input& input);
// True while the press a control took lasts; the first frame with the pointer
// up and no new press frees it.
bool Taken(const platform::Input& input);

}  // namespace tapuse
