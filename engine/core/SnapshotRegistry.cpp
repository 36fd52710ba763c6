// The kinds of state snapshots copy. Registration happens before worlds run on threads of their own; after
// that the registry is only read.
#include "engine/core/SnapshotRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Tables {
  std::mutex mutex;
  std::unordered_map<std::type_index, SnapshotRegistry::Copier> copiers;
  std::vector<SnapshotRegistry::Statics> statics;
};

Tables& tables() {
  static Tables all;
  return all;
}

}  // namespace

void SnapshotRegistry::Add(std::type_index type, Copier copier) {
  Tables& all = tables();
  const std::lock_guard lock(all.mutex);
  all.copiers.insert_or_assign(type, copier);
}

const SnapshotRegistry::Copier* SnapshotRegistry::Find(const std::type_info& type) {
  Tables& all = tables();
  const std::lock_guard lock(all.mutex);
  const auto found = all.copiers.find(std::type_index(type));
  return found == all.copiers.end() ? nullptr : &found->second;
}

void SnapshotRegistry::AddStatics(Statics statics) {
  Tables& all = tables();
  const std::lock_guard lock(all.mutex);
  for (Statics& each : all.statics) {
    if (each.name == statics.name) {
      each = std::move(statics);
      return;
    }
  }
  all.statics.push_back(std::move(statics));
}

void SnapshotRegistry::ForEachStatics(const std::function<void(const Statics&)>& visit) {
  Tables& all = tables();
  std::vector<Statics> copy;
  {
    const std::lock_guard lock(all.mutex);
    copy = all.statics;
  }
  for (const Statics& each : copy) {
    visit(each);
  }
}

std::string SnapshotRegistry::NameOf(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable != nullptr ? readable : type.name();
  std::free(readable);
  return name;
}

}  // namespace engine
