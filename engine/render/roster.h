// The components registered with a system, in the order they registered,
// each once: what a system visits every frame.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Roster {
 public:
  void Add(T& item) {
    if (std::find(_items.begin(), _items.end(), &item) == _items.end()) _items.push_back(&item);
  }
  void Remove(T& item) {
    auto it = std::find(_items.begin(), _items.end(), &item);
    if (it != _items.end()) _items.erase(it);
  }
  const std::vector<T*>& Items() const { return _items; }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

 private:
  std::vector<T*> _items;
};

}  // namespace engine
