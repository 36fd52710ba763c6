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
  // A node's value keeps its address: Register hands it out.
  std::unordered_map<std::type_index, SnapshotRegistry::Copier> copiers;
  // Replaced, never changed, so a list handed out stays as it was.
  std::shared_ptr<const std::vector<SnapshotRegistry::Statics>> statics =
      std::make_shared<const std::vector<SnapshotRegistry::Statics>>();
};

Tables& tables() {
  static Tables all;
  return all;
}

}  // namespace

const SnapshotRegistry::Copier* SnapshotRegistry::Add(std::type_index type, Copier copier) {
  Tables& all = tables();
  const std::lock_guard lock(all.mutex);
  return &all.copiers.insert_or_assign(type, copier).first->second;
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
  auto list = std::make_shared<std::vector<Statics>>(*all.statics);
  bool replaced = false;
  for (Statics& each : *list) {
    if (each.name == statics.name) {
      each = statics;
      replaced = true;
    }
  }
  if (!replaced) {
    list->push_back(std::move(statics));
  }
  all.statics = std::move(list);
}

std::shared_ptr<const std::vector<SnapshotRegistry::Statics>> SnapshotRegistry::AllStatics() {
  Tables& all = tables();
  const std::lock_guard lock(all.mutex);
  return all.statics;
}

void SnapshotRegistry::ForEachStatics(const std::function<void(const Statics&)>& visit) {
  const auto list = AllStatics();
  for (const Statics& each : *list) {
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
