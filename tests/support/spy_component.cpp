/*
 * Describes Spy to the kind registry, with a factory and two operations that cast the component
 * back to Spy.
 */
#include "support/spy_component.h"

namespace test {

void RegisterSpyKind() {
  engine::ComponentKind kind;
  kind.name = "Spy";
  kind.type = typeid(Spy);
  // Spies made here have a null journal, so their hooks leave no notes.
  kind.make = [] { return std::make_unique<Spy>(); };
  kind.operations.push_back(
      {"Ping", 0, [](engine::Component& c, const engine::Argument&) { static_cast<Spy&>(c).Ping(); }});
  kind.operations.push_back({"Count", 1, [](engine::Component& c, const engine::Argument& a) {
                               static_cast<Spy&>(c).Count(std::get<int>(a));
                             }});
  engine::KindRegistry::Instance().Add(std::move(kind));
}

}  // namespace test
