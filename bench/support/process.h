// Processes for measurements: a piece of work in a fresh child process (the
// game's static state, its clip caches among them, starts cold each time),
// and the toyphone program itself, started and waited for.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

/// Runs `work` in a forked child and returns the numbers it returned; exits
/// with a message when the child fails.
std::vector<double> InChild(const std::function<std::vector<double>()>& work);

/// The built toyphone program.
std::filesystem::path ToyphoneProgram();

/// A started toyphone: its pid, a pipe it may write to (the descriptor is
/// in $TOYPHONE_BENCH_FD), and the steady-clock moment just before it
/// was forked.
struct Started {
  pid_t pid = -1;
  int readEnd = -1;
  std::chrono::steady_clock::time_point at;
};

/// Starts `program` with `arguments`, with $TOYPHONE_BENCH_FD set and the
/// variables in `environment` ("NAME=value") added; its output goes nowhere.
Started StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {});
/// StartProgram for the built toyphone.
Started StartToyphone(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});

/// What a finished child used.
struct Finished {
  int status = -1;         // exit status, or -1 when it died of a signal
  double userSeconds = 0;  // CPU time
  double systemSeconds = 0;
  long peakResidentKiB = 0;
};

/// CPU seconds a running process has used so far: all its threads, its
/// main thread alone, and its sound threads that are running now: SDL's
/// (named "SDLAudio...", the mixing thread of every SDL program) and the
/// game's own stream to the sound server ("ToyPhoneSound").
struct Cpu {
  double all = 0, main = 0, sound = 0;
};
Cpu CpuOf(pid_t pid);
/// The peak resident memory of a running process so far (VmHWM), in KiB;
/// 0 when it can't be read.
long PeakResidentKiB(pid_t pid);

/// Waits for the child (closing its pipe) and says what it used.
Finished Wait(Started& child);

/// The seconds of steady-clock time from `from` to `to`.
double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to);

}  // namespace bench
