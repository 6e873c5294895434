#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// A small map that iterates in insertion order, so passes over timer pools and schedules run in
// the same order on every machine. Lookups walk the list: it holds a handful of entries.
template <class Key, class Value>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;

  bool contains(const Key& key) const { return Find(key) != entries_.end(); }
  // The value of the key, or nullptr.
  Value* find(const Key& key) {
    auto it = Find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  const Value* find(const Key& key) const {
    auto it = Find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  // The value of the key; a new entry with a default value at the end when it is absent.
  Value& operator[](const Key& key) {
    if (Value* value = find(key)) return *value;
    entries_.emplace_back(key, Value{});
    return entries_.back().second;
  }
  // Sets the value, keeping the entry's place when the key is already there.
  void set(const Key& key, Value value) { (*this)[key] = std::move(value); }
  // Removes the entry; nothing when the key is absent.
  void erase(const Key& key) {
    auto it = Find(key);
    if (it != entries_.end()) entries_.erase(it);
  }
  // The keys as they are now, in order (for passes whose steps may change the map).
  std::vector<Key> keys() const {
    std::vector<Key> result;
    result.reserve(entries_.size());
    for (const Entry& e : entries_) result.push_back(e.first);
    return result;
  }
  bool empty() const { return entries_.empty(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  auto Find(const Key& key) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  }
  auto Find(const Key& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  }

  std::vector<Entry> entries_;
};

}  // namespace engine
