// One copy of the program at a time for each settings folder: a second copy
// started while one runs (a double launch from the menu) asks the first to
// come to the front and ends with status 0, so two locked copies never
// fight over the focus and one never plays without saving. The first copy
// listens on an abstract Unix socket named after the user and the folder,
// which the system takes away with the process, however it ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine {

class SingleCopy : public System {
 public:
  /// Claims `folder` (the settings folder as the options name it; "" for the
  /// platform's own) for this process. Nullptr when another copy holds it:
  /// that copy has been asked to come forward, and `said` says so, or why it
  /// couldn't be asked, in one line for the log. Where sockets can't be had
  /// (the browser), every claim succeeds.
  static std::unique_ptr<SingleCopy> Claim(const std::string& folder, std::string& said);
  ~SingleCopy() override;
  SingleCopy(const SingleCopy&) = delete;
  SingleCopy& operator=(const SingleCopy&) = delete;

  /// What coming forward is (raising the window); run in the frame after a
  /// second copy asked.
  void SetComeForward(std::function<void()> comeForward) { _comeForward = std::move(comeForward); }
  /// Answers the copies that asked since the last frame.
  void Step() override;

 private:
  explicit SingleCopy(int socket) : _socket(socket) {}

  [[maybe_unused]] int _socket = -1;  // none in the browser, where a page is its own copy
  std::function<void()> _comeForward;
};

}  // namespace engine
