// Interruptions on POSIX: the signal handler only writes the signal's number into a pipe (all
// it may safely do); a watcher thread waiting on the pipe runs the callback outside signal
// context, where it may lock, remove files and use stdio.
#include "platform/interrupt_handler.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace {

// What shells report for a process that SIGINT stopped, and one that SIGPIPE stopped.
constexpr int kInterruptExitStatus = 130;
constexpr int kClosedOutputExitStatus = 128 + SIGPIPE;

// Where interruptions go; set once by InstallInterruptHandler.
InterruptCallback gCallback = nullptr;
// The pipe from the signal handler (write end) to the watcher (read end).
int gPipe[2] = {-1, -1};

void OnSignal(int signal) {
  int saved = errno;
  char byte = static_cast<char>(signal);
  // A full pipe means an interruption is already on its way.
  ssize_t ignored = write(gPipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void* WatchForInterrupts(void*) {
  char byte;
  for (;;) {
    ssize_t got = read(gPipe[0], &byte, 1);
    if (got == 1) break;
    if (got < 0 && errno == EINTR) continue;
    return nullptr;  // the pipe is gone: nothing more can arrive
  }
  gCallback();
  _exit(byte == SIGPIPE ? kClosedOutputExitStatus : kInterruptExitStatus);
}

}  // namespace

void InstallInterruptHandler(InterruptCallback callback) {
  if (gCallback || !callback) return;
  if (pipe2(gPipe, O_CLOEXEC) != 0) return;
  fcntl(gPipe[1], F_SETFL, fcntl(gPipe[1], F_GETFL) | O_NONBLOCK);
  gCallback = callback;
  pthread_t watcher;
  if (pthread_create(&watcher, nullptr, WatchForInterrupts, nullptr) != 0) return;
  pthread_detach(watcher);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  // The run's own system calls go on undisturbed until the watcher ends the process; a write to
  // a closed pipe fails with EPIPE meanwhile.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(signal, &action, nullptr);
}

void LetClosedOutputFailWrites() {
  struct sigaction action = {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

void EndRunWithClosedOutput() {
  if (!gCallback) _exit(kClosedOutputExitStatus);
  OnSignal(SIGPIPE);
  // The watcher ends the process; this thread writes nothing more meanwhile.
  for (;;) pause();
}

void WriteErrorWithoutWaiting(const char* text) {
  pollfd ready = {STDERR_FILENO, POLLOUT, 0};
  // A pipe that reports room takes a short write whole (PIPE_BUF bytes at the least).
  if (poll(&ready, 1, 0) != 1 || !(ready.revents & POLLOUT)) return;
  ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
  (void)ignored;
}
