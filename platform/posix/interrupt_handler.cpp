// Interruptions on POSIX: the signal handler only writes one byte into a pipe (all it may safely
// do); a watcher thread waiting on the pipe runs the callback outside signal context, where it
// may lock, remove files and use stdio.
#include "platform/interrupt_handler.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace {

// What shells report for a process that SIGINT stopped.
constexpr int kInterruptExitStatus = 130;

// Where interruptions go; set once by InstallInterruptHandler.
InterruptCallback gCallback = nullptr;
// The pipe from the signal handler (write end) to the watcher (read end).
int gPipe[2] = {-1, -1};

void OnSignal(int) {
  int saved = errno;
  char byte = 1;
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
  _exit(kInterruptExitStatus);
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
  // The run's own system calls go on undisturbed until the watcher ends the process.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}
