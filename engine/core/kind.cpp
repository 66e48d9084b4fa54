/*
 * Looks up component kinds and their operations and fields, and adapts arguments to what an
 * operation takes. Lookups return nullptr for an unknown name or type, while a failed conversion
 * throws.
 */
#include "engine/core/kind.h"

#include <stdexcept>

namespace engine {

const Operation* ComponentKind::FindOperation(const std::string& op) const {
  for (const Operation& o : operations) {
    if (o.name == op) return &o;
  }
  return nullptr;
}

const Field* ComponentKind::FindField(const std::string& field) const {
  for (const Field& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

KindRegistry& KindRegistry::Instance() {
  static KindRegistry registry;
  return registry;
}

void KindRegistry::Add(ComponentKind kind) {
  // Both maps share one object, so a kind that is replaced under only its name or only its type
  // lives on through the other map.
  auto shared = std::make_shared<ComponentKind>(std::move(kind));
  _byName[shared->name] = shared;
  _byType.insert_or_assign(shared->type, shared);
}

const ComponentKind* KindRegistry::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}

const ComponentKind* KindRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second.get();
}

Argument ConvertArgument(const Argument& value, size_t argumentType) {
  // A matching type passes unchanged, which is the only way a text gets through.
  if (value.index() == argumentType) return value;
  auto number = [&]() -> double {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    throw std::invalid_argument("the argument is not a number");
  };
  switch (argumentType) {
    case 0: return std::monostate{};
    case 1: return static_cast<int>(number());
    // Truncates toward zero, so 2.7 becomes 2, whereas the bool case below turns any nonzero
    // number, such as 0.5, into true.
    case 2: return static_cast<float>(number());
    case 3: return number() != 0;
    default: throw std::invalid_argument("the operation takes a text");
  }
}

}  // namespace engine
