// Named procedural assets (meshes, sprites) with a fallback at index 0 that unknown names draw, each unknown
// name logged once. Renderers keep GPU copies by index and re-upload when an entry's revision changes.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class T>
class AssetLibrary {
 public:
  static constexpr int kFallback = 0;

  AssetLibrary(std::string kind, T fallback) : kind_(std::move(kind)) {
    entries_.push_back(Entry{"", std::move(fallback), NextRevision()});
  }

  // Adds the asset, or replaces the one of the same name (it keeps its index). Returns the index.
  int Register(std::string name, T asset) {
    if (const auto found = index_.find(name); found != index_.end()) {
      Entry& entry = entries_[static_cast<std::size_t>(found->second)];
      entry.asset = std::move(asset);
      entry.revision = NextRevision();
      return found->second;
    }
    const int index = static_cast<int>(entries_.size());
    index_.emplace(name, index);
    entries_.push_back(Entry{std::move(name), std::move(asset), NextRevision()});
    return index;
  }

  bool Contains(std::string_view name) const { return index_.find(name) != index_.end(); }
  // The index of a registered name, or -1.
  int IndexOf(std::string_view name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? -1 : found->second;
  }
  // For drawing: the named asset's index, else the fallback's, with one warning per unknown name.
  int Resolve(std::string_view name) {
    if (const auto found = index_.find(name); found != index_.end()) {
      return found->second;
    }
    if (warned_.find(name) == warned_.end()) {
      warned_.emplace(name);
      Log::Warning("Unknown " + kind_ + " \"" + std::string(name) + "\": drawing a placeholder");
    }
    return kFallback;
  }

  int size() const { return static_cast<int>(entries_.size()); }
  const T& at(int index) const { return entries_.at(static_cast<std::size_t>(index)).asset; }
  const std::string& nameAt(int index) const { return entries_.at(static_cast<std::size_t>(index)).name; }
  std::uint64_t revisionAt(int index) const { return entries_.at(static_cast<std::size_t>(index)).revision; }
  const T* Find(std::string_view name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &at(index);
  }
  // Registered names in alphabetical order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, index] : index_) {
      out.push_back(name);
    }
    return out;
  }

  // What is registered so far stays through Clear: the platform layer's own assets.
  void KeepAsBuiltIn() { builtIns_ = entries_.size(); }
  // Forgets every asset registered after the built-in ones, and which unknown names were already reported.
  void Clear() {
    entries_.resize(builtIns_);
    for (auto it = index_.begin(); it != index_.end();) {
      it = static_cast<std::size_t>(it->second) >= builtIns_ ? index_.erase(it) : std::next(it);
    }
    warned_.clear();
  }

 private:
  struct Entry {
    std::string name;
    T asset;
    std::uint64_t revision;
  };
  static std::uint64_t NextRevision() {
    static std::uint64_t counter = 0;
    return ++counter;
  }

  std::string kind_;
  std::vector<Entry> entries_;
  std::size_t builtIns_ = 1;
  std::map<std::string, int, std::less<>> index_;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
