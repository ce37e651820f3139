// SPDX-License-Identifier: MIT
// Starts a program and reports, in milliseconds from its start, when its
// window came and when the program first drew into it; then its processor
// time and peak memory once the window has settled, and its exit code once
// told to end with SIGTERM. The program is not changed or hooked in any way.
// How the window is watched:
//   x11      on $DISPLAY, from just before the program was started: when the
//            window was mapped, and when the program first drew into it by
//            the X server's DAMAGE extension, which is the program's own
//            first paint (Qt's windows have no background that the server
//            would fill on its own). Settled once it has not been drawn into
//            for the settle time.
//   wayland  the program runs with WAYLAND_DEBUG=client and its output is
//            read for libwayland's protocol log (wayland_log.h), from a
//            stamp of the same clock taken just before exec: when it first
//            committed its toplevel surface, its first frame, and its first
//            frame after a configure with a size (for its tile).
//            Settled once it has committed no frame and not woken up for
//            the settle time.
//   idle     no window watched, the environment left as it is: settled once
//            no thread of the program has woken up for the settle time. For
//            what watching costs the program.
//
// Usage: bench_first_paint [options] -- PROGRAM [ARGS...]
//   --watch HOW       x11 (default), wayland or idle
//   --timeout S       give up if no window within S seconds (default 30)
//   --settle MS       how long it must be quiet to have settled (default 300)
//   --exit-timeout S  how long the program may take to end (default 10)
//   --output FILE     the program's stdout and stderr (default /dev/null, or
//                     a file of its own for --watch wayland)
// Prints key=value lines on stdout. x11: mapped_ms, painted_ms, settled_ms
// (the last paint before the quiet spell); wayland: window_ms, frame_ms,
// sized_ms, settled_ms (the last frame before the quiet spell), messages
// (protocol messages logged until then); idle: settled_ms (the last
// wake-up). Then cpu_ms (processor time used by the end of the quiet spell),
// vmhwm_kb, vmrss_kb, exit_code. Exits 0 if the program showed its window
// and then ended by itself after SIGTERM, 1 otherwise.
//
// xcb's core library is enough: the few DAMAGE requests are built here by
// hand, so no extension library (libxcb-damage) is needed.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/wayland_log.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "bench_first_paint: %s\n", message.c_str());
  std::exit(2);
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// --- The DAMAGE extension's wire format (damageproto.h), version 1.1. ---

xcb_extension_t damageExtension = {"DAMAGE", 0};
constexpr std::uint8_t kDamageQueryVersion = 0;
constexpr std::uint8_t kDamageCreate = 1;
constexpr std::uint8_t kDamageSubtract = 3;
// One event each time the damage goes from empty to not empty; subtracting
// it all re-arms the report.
constexpr std::uint8_t kReportNonEmpty = 3;

struct QueryVersionRequest {
  std::uint8_t majorOpcode, minorOpcode;
  std::uint16_t length;
  std::uint32_t clientMajor, clientMinor;
};
struct CreateRequest {
  std::uint8_t majorOpcode, minorOpcode;
  std::uint16_t length;
  std::uint32_t damage, drawable;
  std::uint8_t level, pad[3];
};
struct SubtractRequest {
  std::uint8_t majorOpcode, minorOpcode;
  std::uint16_t length;
  std::uint32_t damage, repair, parts;
};
struct NotifyEvent {
  std::uint8_t responseType, level;
  std::uint16_t sequence;
  std::uint32_t drawable, damage, timestamp;
  std::uint8_t areaAndGeometry[16];
};
static_assert(sizeof(QueryVersionRequest) == 12 && sizeof(CreateRequest) == 16 &&
              sizeof(SubtractRequest) == 16 && sizeof(NotifyEvent) == 32);

template <typename Request>
unsigned SendDamageRequest(xcb_connection_t* connection, std::uint8_t opcode, Request& request,
                           bool hasReply) {
  // xcb fills in the opcodes and the length; it needs two spare iovecs
  // before the request's own.
  iovec parts[3] = {};
  parts[2].iov_base = &request;
  parts[2].iov_len = sizeof request;
  const xcb_protocol_request_t info = {1, &damageExtension, opcode,
                                       hasReply ? std::uint8_t{0} : std::uint8_t{1}};
  return xcb_send_request(connection, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &info);
}

// --- The program under measurement. ---

enum class Watching { kX11, kWayland, kIdle };

struct Options {
  Watching watching = Watching::kX11;
  double timeoutSeconds = 30;
  double settleMilliseconds = 300;
  double exitTimeoutSeconds = 10;
  std::string output;
  std::vector<char*> command;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  auto value = [&](const char* name) -> std::string {
    if (i + 1 >= argc) Fail(std::string(name) + " needs a value");
    return argv[++i];
  };
  auto number = [&](const char* name) {
    const std::string text = value(name);
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(parsed >= 0)) Fail(std::string(name) + " wants a number");
    return parsed;
  };
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--watch") {
      const std::string how = value("--watch");
      if (how == "x11") {
        options.watching = Watching::kX11;
      } else if (how == "wayland") {
        options.watching = Watching::kWayland;
      } else if (how == "idle") {
        options.watching = Watching::kIdle;
      } else {
        Fail("--watch wants x11, wayland or idle");
      }
    } else if (arg == "--timeout") {
      options.timeoutSeconds = number("--timeout");
    } else if (arg == "--settle") {
      options.settleMilliseconds = number("--settle");
    } else if (arg == "--exit-timeout") {
      options.exitTimeoutSeconds = number("--exit-timeout");
    } else if (arg == "--output") {
      options.output = value("--output");
    } else {
      Fail("unknown option " + arg);
    }
  }
  for (; i < argc; ++i) options.command.push_back(argv[i]);
  if (options.command.empty())
    Fail("no program given (usage: bench_first_paint [options] -- PROGRAM [ARGS...])");
  options.command.push_back(nullptr);
  return options;
}

// Microseconds of CLOCK_REALTIME cut to 32 bits, as libwayland stamps its
// log lines.
std::uint32_t RealtimeStamp() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
                                    static_cast<std::uint64_t>(now.tv_nsec) / 1000u);
}

struct Launched {
  pid_t pid;
  std::uint32_t stamp;  // RealtimeStamp() just before exec
};

// Starts the program with `output` as its stdout and stderr; a pipe closed
// by exec tells whether exec worked, so that a wrong path fails here and not
// as a missing window 30 s later. The child writes its stamp to it first.
Launched Launch(const Options& options, int output) {
  int execPipe[2];
  if (pipe2(execPipe, O_CLOEXEC) != 0) Fail("pipe2 failed");
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    const std::uint32_t stamp = RealtimeStamp();
    [[maybe_unused]] auto written = write(execPipe[1], &stamp, sizeof stamp);
    execvp(options.command[0], options.command.data());
    const int error = errno;
    written = write(execPipe[1], &error, sizeof error);
    _exit(127);
  }
  close(execPipe[1]);
  Launched launched{pid, 0};
  if (read(execPipe[0], &launched.stamp, sizeof launched.stamp) !=
      static_cast<ssize_t>(sizeof launched.stamp)) {
    Fail(std::string("cannot start ") + options.command[0]);
  }
  int error = 0;
  if (read(execPipe[0], &error, sizeof error) == static_cast<ssize_t>(sizeof error)) {
    Fail(std::string("cannot run ") + options.command[0] + ": " + std::strerror(error));
  }
  close(execPipe[0]);
  return launched;
}

// The program's stdout and stderr: --output, else /dev/null, or a file in
// memory where the log is to be read. Open for reading too: the log is read
// with pread, which leaves the offset the program writes at alone.
int OpenOutput(const Options& options) {
  int fd;
  if (!options.output.empty()) {
    fd = open(options.output.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  } else if (options.watching == Watching::kWayland) {
    fd = memfd_create("bench_first_paint-output", MFD_CLOEXEC);
  } else {
    fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  }
  if (fd < 0) Fail("cannot open the output " + options.output + ": " + std::strerror(errno));
  return fd;
}

// VmHWM and VmRSS from /proc/PID/status, in kB.
std::map<std::string, long> MemoryOf(pid_t pid) {
  std::map<std::string, long> memory;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    for (const char* wanted : {"VmHWM:", "VmRSS:"}) {
      if (line.rfind(wanted, 0) == 0) {
        memory[wanted] = std::strtol(line.c_str() + std::strlen(wanted), nullptr, 10);
      }
    }
  }
  return memory;
}

// Processor time the process's threads have had so far, in milliseconds,
// from the scheduler's own nanosecond account (/proc/PID/task/*/schedstat);
// /proc/PID/stat would give it in 10 ms ticks only. A thread that has
// already ended is not counted: Qt's threads live as long as the program.
double ProcessorMilliseconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(tasks.c_str()), closedir);
  if (!directory) return -1;
  double nanoseconds = 0;
  while (const dirent* entry = readdir(directory.get())) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
    double onCpu = 0;
    if (schedstat >> onCpu) nanoseconds += onCpu;
  }
  return nanoseconds / 1e6;
}

// Waits for the child to end, up to `seconds`; its exit code (128 + signal
// for a signal), or nothing on timeout.
std::optional<int> WaitForExit(pid_t pid, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    }
    if (done < 0) return std::nullopt;
    if (Clock::now() >= deadline) return std::nullopt;
    usleep(5000);
  }
}

bool ChildEnded(pid_t pid, int& code) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return false;
  code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

class Watcher {
 public:
  explicit Watcher(xcb_connection_t* connection) : connection_(connection) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto* extension = xcb_get_extension_data(connection, &damageExtension);
    if (!extension || !extension->present) Fail("the X server has no DAMAGE extension");
    damageEvent_ = extension->first_event;
    QueryVersionRequest query{0, 0, 0, 1, 1};
    const unsigned sequence = SendDamageRequest(connection, kDamageQueryVersion, query, true);
    xcb_generic_error_t* error = nullptr;
    std::free(xcb_wait_for_reply(connection, sequence, &error));
    if (error) Fail("DAMAGE would not talk to us");
    pidAtom_ = InternAtom("_NET_WM_PID");
    // Top-level windows are made as children of the root; hearing of each
    // as it is made lets us watch it before it can be mapped.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    // The root's event mask must be in place before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }

  // Handles the events that have arrived; `now` is when they were read.
  void HandleEvents(Clock::time_point now) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      Handle(event, now);
      std::free(event);
    }
    xcb_flush(connection_);
  }

  void SetProgram(pid_t pid) { pid_ = pid; }
  std::optional<Clock::time_point> mapped, painted, lastPaint;

 private:
  struct Window {
    std::uint32_t damage = 0;
    std::optional<bool> ours;  // known once it has been drawn into
    std::optional<Clock::time_point> mapped;
  };

  xcb_atom_t InternAtom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    if (!reply) Fail(std::string("cannot intern ") + name);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
  }

  void Watch(xcb_window_t id, Clock::time_point now) {
    auto& window = windows_[id];
    if (window.damage) return;
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, id, XCB_CW_EVENT_MASK, &mask);
    window.damage = xcb_generate_id(connection_);
    CreateRequest create{0, 0, 0, window.damage, id, kReportNonEmpty, {0, 0, 0}};
    SendDamageRequest(connection_, kDamageCreate, create, false);
    // A window mapped before our selection took effect is found here. An
    // input-only window or one already gone gives an error, and is not ours.
    auto* attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, id), nullptr);
    if (attributes) {
      if (attributes->map_state != XCB_MAP_STATE_UNMAPPED && !window.mapped) window.mapped = now;
      std::free(attributes);
    }
  }

  bool BelongsToProgram(xcb_window_t id) {
    auto* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, id, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    bool ours = false;
    if (reply) {
      if (reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
        std::uint32_t value;
        std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
        ours = pid_ > 0 && value == static_cast<std::uint32_t>(pid_);
      }
      std::free(reply);
    }
    return ours;
  }

  void Handle(xcb_generic_event_t* event, Clock::time_point now) {
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      if (created->parent == root_) Watch(created->window, now);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      // Both our own selection on the window and the root's report it.
      auto found = windows_.find(map->window);
      if (found != windows_.end() && !found->second.mapped) found->second.mapped = now;
    } else if (type == damageEvent_) {
      const auto* notify = reinterpret_cast<NotifyEvent*>(event);
      auto found = windows_.find(notify->drawable);
      if (found == windows_.end()) return;
      SubtractRequest subtract{0, 0, 0, notify->damage, 0, 0};
      SendDamageRequest(connection_, kDamageSubtract, subtract, false);
      Window& window = found->second;
      // The program names its process on the window before mapping it.
      if (!window.ours) window.ours = BelongsToProgram(notify->drawable);
      if (!*window.ours) return;
      if (!painted) {
        painted = now;
        mapped = window.mapped.value_or(now);
      }
      lastPaint = now;
    }
    // Errors (response type 0) are about windows that went away before we
    // could watch them, or cannot be drawn into: nothing to do.
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
  xcb_atom_t pidAtom_ = 0;
  std::uint8_t damageEvent_ = 0;
  pid_t pid_ = 0;
  std::map<xcb_window_t, Window> windows_;
};

// What tells that the program's window has come and then settled.
class Watch {
 public:
  virtual ~Watch() = default;
  virtual void Started(const Launched& launched, Clock::time_point start) = 0;
  // A descriptor whose input is news, or -1: looked at every 10 ms.
  virtual int Descriptor() const { return -1; }
  // Takes in what has happened until `now`.
  virtual void Update(Clock::time_point now) = 0;
  virtual bool Shown() const = 0;
  // Shown, and nothing has changed for `quiet` since.
  virtual bool Settled(Clock::time_point now, std::chrono::duration<double> quiet) const = 0;
  // What did not come: "painted no window".
  virtual const char* Missing() const = 0;
  virtual void Report() const = 0;
};

class X11Watch : public Watch {
 public:
  X11Watch() {
    int screen = 0;
    connection_ = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection_)) Fail("cannot reach the X display (is DISPLAY set?)");
    watcher_ = std::make_unique<Watcher>(connection_);
  }
  ~X11Watch() override { xcb_disconnect(connection_); }
  void Started(const Launched& launched, Clock::time_point start) override {
    start_ = start;
    watcher_->SetProgram(launched.pid);
  }
  int Descriptor() const override { return xcb_get_file_descriptor(connection_); }
  void Update(Clock::time_point now) override {
    if (xcb_connection_has_error(connection_)) Fail("lost the connection to the X server");
    watcher_->HandleEvents(now);
  }
  bool Shown() const override { return watcher_->painted.has_value(); }
  bool Settled(Clock::time_point now, std::chrono::duration<double> quiet) const override {
    return Shown() && now - *watcher_->lastPaint >= quiet;
  }
  const char* Missing() const override { return "painted no window"; }
  void Report() const override {
    std::printf("mapped_ms=%.2f\n", MillisecondsBetween(start_, *watcher_->mapped));
    std::printf("painted_ms=%.2f\n", MillisecondsBetween(start_, *watcher_->painted));
    std::printf("settled_ms=%.2f\n", MillisecondsBetween(start_, *watcher_->lastPaint));
  }

 private:
  xcb_connection_t* connection_;
  std::unique_ptr<Watcher> watcher_;
  Clock::time_point start_;
};

// How often the threads of the process have gone to sleep so far.
long WakeupsOf(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(tasks.c_str()), closedir);
  if (!directory) return -1;
  long total = 0;
  constexpr std::string_view kKey = "voluntary_ctxt_switches:";
  while (const dirent* entry = readdir(directory.get())) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream status(tasks + "/" + entry->d_name + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.starts_with(kKey)) total += std::atol(line.c_str() + kKey.size());
    }
  }
  return total;
}

class IdleWatch : public Watch {
 public:
  void Started(const Launched& launched, Clock::time_point start) override {
    pid_ = launched.pid;
    start_ = lastWakeup_ = start;
  }
  void Update(Clock::time_point now) override {
    const long wakeups = WakeupsOf(pid_);
    if (wakeups != wakeups_) {
      wakeups_ = wakeups;
      lastWakeup_ = now;
    }
  }
  bool Shown() const override { return true; }
  bool Settled(Clock::time_point now, std::chrono::duration<double> quiet) const override {
    return now - lastWakeup_ >= quiet;
  }
  const char* Missing() const override { return "did not settle"; }
  void Report() const override {
    std::printf("settled_ms=%.2f\n", MillisecondsBetween(start_, lastWakeup_));
  }

 private:
  pid_t pid_ = 0;
  long wakeups_ = -1;
  Clock::time_point start_, lastWakeup_;
};

// Settled when no frame has come for the quiet time and the program has not
// woken up for as long, as in IdleWatch: so that its processor time compares
// with a run without the log.
class WaylandWatch : public Watch {
 public:
  explicit WaylandWatch(int output) : output_(output) {
    // The log goes to stderr, which is the output.
    setenv("WAYLAND_DEBUG", "client", 1);
  }
  void Started(const Launched& launched, Clock::time_point start) override {
    start_ = launched.stamp;
    idle_.Started(launched, start);
  }
  void Update(Clock::time_point now) override {
    char buffer[65536];
    ssize_t got;
    while ((got = pread(output_, buffer, sizeof buffer, offset_)) > 0) {
      log_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      offset_ += got;
    }
    idle_.Update(now);
  }
  bool Shown() const override { return log_.sizedFrame.has_value(); }
  bool Settled(Clock::time_point now, std::chrono::duration<double> quiet) const override {
    if (!Shown() || !idle_.Settled(now, quiet)) return false;
    const auto since = static_cast<std::uint32_t>(RealtimeStamp() - *log_.lastFrame);
    return since >= std::chrono::duration<double, std::micro>(quiet).count();
  }
  const char* Missing() const override {
    return log_.firstFrame ? "committed no frame after a configure with a size"
                           : "committed no frame to a window";
  }
  void Report() const override {
    auto print = [&](const char* key, std::uint32_t stamp) {
      std::printf("%s=%.2f\n", key, static_cast<std::uint32_t>(stamp - start_) / 1000.0);
    };
    print("window_ms", *log_.windowAsked);
    print("frame_ms", *log_.firstFrame);
    print("sized_ms", *log_.sizedFrame);
    print("settled_ms", *log_.lastFrame);
    std::printf("messages=%ld\n", log_.messages);
  }

 private:
  int output_;
  off_t offset_ = 0;
  WaylandLog log_;
  std::uint32_t start_ = 0;
  IdleWatch idle_;
};

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  const int output = OpenOutput(options);
  std::unique_ptr<Watch> watch;
  switch (options.watching) {
    case Watching::kX11:
      watch = std::make_unique<X11Watch>();
      break;
    case Watching::kWayland:
      watch = std::make_unique<WaylandWatch>(output);
      break;
    case Watching::kIdle:
      watch = std::make_unique<IdleWatch>();
      break;
  }

  const Clock::time_point start = Clock::now();
  const Launched launched = Launch(options, output);
  const pid_t pid = launched.pid;
  watch->Started(launched, start);

  const auto deadline = start + std::chrono::duration<double>(options.timeoutSeconds);
  const auto settle = std::chrono::duration<double, std::milli>(options.settleMilliseconds);
  int code = 0;
  bool ended = false;
  while (true) {
    const Clock::time_point now = Clock::now();
    // A program that keeps changing its window is measured at the deadline
    // all the same.
    if (watch->Settled(now, settle) || now >= deadline) break;
    if ((ended = ChildEnded(pid, code))) break;
    pollfd wait{watch->Descriptor(), POLLIN, 0};
    // Short waits: the child's end is noticed by polling waitpid.
    poll(&wait, 1, 10);
    watch->Update(Clock::now());
  }

  if (ended) {
    std::fprintf(stderr, "bench_first_paint: %s ended with %d before %s\n", options.command[0],
                 code, watch->Shown() ? "settling" : "showing its window");
    return 1;
  }
  if (!watch->Shown()) {
    std::fprintf(stderr, "bench_first_paint: %s %s within %g s\n", options.command[0],
                 watch->Missing(), options.timeoutSeconds);
    kill(pid, SIGKILL);
    WaitForExit(pid, 5);
    return 1;
  }

  const auto memory = MemoryOf(pid);
  const double processor = ProcessorMilliseconds(pid);
  kill(pid, SIGTERM);
  std::optional<int> exitCode = WaitForExit(pid, options.exitTimeoutSeconds);
  if (!exitCode) {
    kill(pid, SIGKILL);
    WaitForExit(pid, 5);
  }

  auto kb = [&](const char* key) {
    auto found = memory.find(key);
    return found == memory.end() ? -1L : found->second;
  };
  watch->Report();
  std::printf("cpu_ms=%.2f\n", processor);
  std::printf("vmhwm_kb=%ld\n", kb("VmHWM:"));
  std::printf("vmrss_kb=%ld\n", kb("VmRSS:"));
  std::printf("exit_code=%s\n", exitCode ? std::to_string(*exitCode).c_str() : "timeout");
  return exitCode ? 0 : 1;
}
