// Component hooks plumbing: enable flag, sequences and delayed calls owned by the component.
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
  // The runtime may already be gone at shutdown; while it exists, sequences and delayed calls
  // registered under this pointer must go before it dangles.
  if (Runtime::Exists()) {
    Runtime::Current().coroutines().StopAll(this);
    Runtime::Current().invokes().CancelAll(this);
  }
}

void Component::Update() {
  // An override that calls this base version clears the flag too.
  updates_ = false;
  gameObject_->scene().SyncSteps(*this);
}

void Component::LateUpdate() {
  lateUpdates_ = false;
  gameObject_->scene().SyncSteps(*this);
}


void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  // Stored before the sync and the hooks, so both see the new value.
  enabled_ = enabled;
  if (started_) {
    gameObject_->scene().SyncSteps(*this);
  }
  // Before Awake or on an inactive object only the flag changes; no hook runs here.
  if (!awoken_ || !gameObject_->activeInHierarchy()) {
    return;
  }
  if (enabled) {
    OnEnable();
    // A component first enabled after its object woke still owes its Start.
    if (!started_) {
      gameObject_->scene().MarkStartsPending();
    }
  } else {
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && awoken_ && gameObject_->activeInHierarchy(); }

CoroutineId Component::StartCoroutine(Coroutine coroutine) {
  // A sequence without waits has already finished in the caller, so 0 here is no failure.
  if (coroutine.Done()) {
    return 0;
  }
  // Only the object's activity counts; a disabled component can still start sequences.
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning("A timed sequence could not be started because the object \"" + gameObject_->name() +
                 "\" is inactive");
    return 0;
  }
  return Runtime::Current().coroutines().Add(this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineId id) {
  // 0 is StartCoroutine's "nothing running" result, so callers can pass it back unchecked.
  if (id != 0) {
    Runtime::Current().coroutines().Stop(id);
  }
}

void Component::StopAllCoroutines() { Runtime::Current().coroutines().StopAll(this); }

std::size_t Component::RunningCoroutineCount() const { return Runtime::Current().coroutines().CountFor(this); }

void Component::Invoke(std::string_view name, float delaySeconds, std::function<void()> call) {
  // Unlike StartCoroutine, this accepts calls while the object is inactive.
  Runtime::Current().invokes().Add(this, name, delaySeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { Runtime::Current().invokes().Cancel(this, name); }

void Component::CancelInvoke() { Runtime::Current().invokes().CancelAll(this); }

bool Component::IsInvoking(std::string_view name) const { return Runtime::Current().invokes().IsPending(this, name); }

}  // namespace engine
