#pragma once
// The only way components reach the event dispatcher:
//     RegisterListener(this, GameEvent::GameOver, engine::Bind<&Hud::OnGameOver>(this));
// Registering and posting create the dispatcher when needed. Removing never
// does, and is skipped while the app tears down; the dispatcher then drops the
// callbacks of freed listeners by itself after its next post.

#include "engine/object/Component.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventParam.h"
#include "game/core/GameEvent.h"

namespace ovorun {

// `listener` is the caller, for symmetry with RemoveListener; it is not used.
void RegisterListener(engine::Component* listener, GameEvent id, const EventCallback& callback);
// `listener` must be the caller itself (alive): a freed pointer cannot be checked.
void RemoveListener(engine::Component* listener, GameEvent id, const EventCallback& callback);
void PostEvent(engine::Component* listener, GameEvent id);
void PostEvent(engine::Component* listener, GameEvent id, const EventParam& param);

}  // namespace ovorun
