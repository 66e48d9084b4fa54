/*
 * Measures work in other processes. InChild forks a copy of this process, runs a function there
 * and carries its doubles back through a pipe as raw bytes. StartProgram executes a program
 * instead and returns a Started, which the caller passes to Wait to reap the child and learn what
 * it used. CpuOf and PeakResidentKiB read /proc, so they belong between those two calls, while the
 * process still exists.
 */
#include "support/process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "bench: %s\n", message.c_str());
  std::exit(2);
}

// A pipe may take only part of the data at once, hence the loop. This runs in InChild's child,
// where status 3 makes the parent report a failed measurement.
void WriteAll(int fd, const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = write(fd, at, size);
    if (written <= 0) std::_Exit(3);
    at += written;
    size -= static_cast<size_t>(written);
  }
}

/// User and system CPU seconds of a process's or a thread's stat file.
double CpuSeconds(const std::filesystem::path& statFile) {
  // The command name may itself contain spaces and parentheses, so fields are counted from the
  // last ')' rather than from the start. A file that can't be read counts as 0 seconds.
  std::ifstream stat(statFile);
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  if (text.empty()) return 0;
  // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i) {
    if (i >= 12) ticks += std::atof(field.c_str());
  }
  // The kernel counts in clock ticks: at 100 ticks a second, 250 ticks are 2.5 s.
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

std::vector<double> InChild(const std::function<std::vector<double>()>& work) {
  int fds[2];
  if (pipe(fds) != 0) Fail("no pipe");
  // Output still buffered here would be copied by the fork and printed twice, as the child flushes
  // its streams too.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) Fail("can't fork");
  if (pid == 0) {
    close(fds[0]);
    std::vector<double> numbers = work();
    WriteAll(fds[1], numbers.data(), numbers.size() * sizeof(double));
    close(fds[1]);
    std::fflush(nullptr);
    // Skips the static destructors of a half-copied parent.
    std::_Exit(0);
  }
  // With its own write end open, the parent would never see the end of the data. It reads
  // everything before waitpid, because a child with more numbers than the pipe holds blocks until
  // they are read.
  close(fds[1]);
  std::string bytes;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(got));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("a measuring child process failed");
  std::vector<double> numbers(bytes.size() / sizeof(double));
  std::copy_n(bytes.data(), numbers.size() * sizeof(double), reinterpret_cast<char*>(numbers.data()));
  return numbers;
}

std::filesystem::path ToyphoneProgram() { return TOYPHONE_BENCH_PROGRAM; }

Started StartToyphone(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  return StartProgram(ToyphoneProgram().string(), arguments, environment);
}

Started StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment) {
  int fds[2];
  if (pipe(fds) != 0) Fail("no pipe");
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  // These pointers lead into `args`, which must stay unchanged until execv; the null pointer ends
  // the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  Started child;
  child.at = std::chrono::steady_clock::now();
  child.pid = fork();
  if (child.pid < 0) Fail("can't fork");
  if (child.pid == 0) {
    close(fds[0]);
    // The write end has no close-on-exec flag, so it survives execv under the same number, which
    // the variable passes on.
    setenv("TOYPHONE_BENCH_FD", std::to_string(fds[1]).c_str(), 1);
    // putenv keeps the pointer instead of copying, which works because the caller's strings last
    // until execv.
    for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only when execv fails; Wait then reports status 127.
    std::_Exit(127);
  }
  close(fds[1]);
  child.readEnd = fds[0];
  return child;
}

// Read what is needed from the pipe before calling this, as it is closed before the wait. wait4
// gives the usage of this child rather than a sum over all children. If it fails, the result keeps
// status -1 and zeros.
Finished Wait(Started& child) {
  Finished finished;
  if (child.readEnd >= 0) close(child.readEnd);
  child.readEnd = -1;
  int status = 0;
  rusage usage{};
  if (wait4(child.pid, &status, 0, &usage) < 0) return finished;
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  finished.userSeconds = static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec / 1e6;
  finished.systemSeconds = static_cast<double>(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec / 1e6;
  finished.peakResidentKiB = usage.ru_maxrss;
  return finished;
}

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

Cpu CpuOf(pid_t pid) {
  const std::filesystem::path proc = "/proc/" + std::to_string(pid);
  double sound = 0;
  std::error_code ignored;
  // A process that is gone gives an empty listing instead of an exception. Threads that have ended
  // are no longer listed, so their time counts in the total but not in `sound`.
  for (const auto& task : std::filesystem::directory_iterator(proc / "task", ignored)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && (name.rfind("SDLAudio", 0) == 0 || name == "ToyPhoneSound"))
      sound += CpuSeconds(task.path() / "stat");
  }
  // The main thread's id equals the process id, which is how its own stat file is found.
  return {CpuSeconds(proc / "stat"), CpuSeconds(proc / "task" / std::to_string(pid) / "stat"), sound};
}

long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

}  // namespace bench
