// A component that records every lifecycle hook it receives, for tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace test {

class Spy : public engine::Component {
 public:
  explicit Spy(std::vector<std::string>* journal = nullptr, std::string label = "spy")
      : _journal(journal), _label(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (throwInUpdate) throw std::runtime_error("spy failed");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnMouseDown() override { Note("OnMouseDown"); }
  void OnBecameInvisible() override { Note("OnBecameInvisible"); }

  void Ping() { Note("Ping"); }
  void Count(int n) { Note("Count " + std::to_string(n)); }

  int updates = 0;
  bool throwInUpdate = false;

 private:
  void Note(const std::string& hook) {
    if (_journal) _journal->push_back(_label + "." + hook);
  }
  std::vector<std::string>* _journal;
  std::string _label;
};

/// Registers Spy's kind with its two operations, "Ping" and "Count".
void RegisterSpyKind();

}  // namespace test
