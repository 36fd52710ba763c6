// The single registration point of the rating-question manager.
#include "game/persistence/RatePromptHook.h"

namespace game {
namespace {

thread_local RatePromptHook* g_registered = nullptr;

}  // namespace

RatePromptHook* RatePromptHook::Instance() {
  return g_registered;
}

void RatePromptHook::Register(RatePromptHook* hook) {
  g_registered = hook;
}

void RatePromptHook::Unregister(RatePromptHook* hook) {
  if (g_registered == hook) {
    g_registered = nullptr;
  }
}

}  // namespace game
