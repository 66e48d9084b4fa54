/*
 * Uses the binding of a socket name as the lock that keeps one copy running per user and folder.
 * Claim tries to bind; success makes this process the listener, while a name already in use makes
 * it call the holder and return nullptr. The holder's Step collects such calls once per frame and
 * runs the come-forward callback. Other socket failures let the program start unchecked, with a
 * SingleCopy that holds -1 and whose Step does nothing.
 */
#include "engine/app/single_copy.h"

#if !defined(__EMSCRIPTEN__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

#if !defined(__EMSCRIPTEN__)
constexpr char kCall[] = "come forward\n";

/// The abstract socket's address: a leading NUL, then a name that only
/// this user's copies on this folder share (a hash keeps it short enough).
sockaddr_un AddressFor(const std::string& folder, socklen_t& length) {
  // Zeroing the struct also supplies the leading NUL in sun_path[0]; the name is copied in from
  // index 1.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // At most 9 + 10 + 1 + 20 = 40 characters with a 32-bit user id and a 64-bit hash, well within
  // sun_path's 108 bytes.
  const std::string name =
      "toyphone/" + std::to_string(getuid()) + "/" + std::to_string(std::hash<std::string>{}(folder));
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  // An abstract name is as long as this length says, trailing NULs included, so the exact size is
  // passed and not sizeof address. Bind and connect must use the same one to meet.
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return address;
}
#endif

}  // namespace

std::unique_ptr<SingleCopy> SingleCopy::Claim(const std::string& folder, std::string& said) {
#if defined(__EMSCRIPTEN__)
  (void)folder;
  (void)said;
  return std::unique_ptr<SingleCopy>(new SingleCopy(-1));
#else
  socklen_t length = 0;
  const sockaddr_un address = AddressFor(folder, length);
  // Non-blocking, so that Step's accept4 returns at once when nobody has called. Close-on-exec
  // keeps programs started from here from inheriting the socket and holding the name after this
  // process ends.
  const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listening < 0) {
    Log::Warning(std::string("one copy at a time: no socket (") + std::strerror(errno) + "); not checked");
    return std::unique_ptr<SingleCopy>(new SingleCopy(-1));
  }
  if (bind(listening, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(listening, 4) == 0) {
    return std::unique_ptr<SingleCopy>(new SingleCopy(listening));
  }
  // Saved first because close may change errno.
  const int bindError = errno;
  close(listening);
  if (bindError != EADDRINUSE) {
    Log::Warning(std::string("one copy at a time: ") + std::strerror(bindError) + "; not checked");
    return std::unique_ptr<SingleCopy>(new SingleCopy(-1));
  }
  const int calling = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Each part runs only if the one before it succeeded, so errno below belongs to the step that
  // failed. MSG_NOSIGNAL turns a closed connection into an error where SIGPIPE would end the
  // process.
  const bool called = calling >= 0 && connect(calling, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                      send(calling, kCall, sizeof kCall - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kCall - 1);
  said = called ? "another copy is already playing; it was asked to come to the front"
                : std::string("another copy is already playing, but it can't be asked to come to the front (") +
                      std::strerror(errno) + ")";
  if (calling >= 0) close(calling);
  // Nullptr even when the call failed: the name is taken, so another copy holds the folder either
  // way.
  return nullptr;
#endif
}

SingleCopy::~SingleCopy() {
#if !defined(__EMSCRIPTEN__)
  // Closing the socket frees the name for the next copy.
  if (_socket >= 0) close(_socket);
#endif
}

void SingleCopy::Step() {
#if !defined(__EMSCRIPTEN__)
  if (_socket < 0) return;
  bool asked = false;
  // Empties the whole queue, so several callers in one frame bring the window forward once.
  for (int caller; (caller = accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    close(caller);  // being called is the whole message
    asked = true;
  }
  if (!asked) return;
  Log::Info("another copy was started; this one comes to the front");
  if (_comeForward) _comeForward();
#endif
}

}  // namespace engine
