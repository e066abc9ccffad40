// The guard's loop: one poll over the signal pipe, the cover's connection, the guard's own
// connection (which makes the cover's windows and draws the prompt) and the saver's socket,
// never longer than 100 ms, so that a dead or silent saver is noticed at once.
#include "app/guard/guard.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>

#include "app/guard/guard_prompt.h"
#include "app/guard/restart_rate.h"
#include "app/guard/saver_process.h"
#include "platform/host/guard/guard_message.h"
#include "platform/host/guard/saver_link.h"
#include "platform/host/x11/x11_cover.h"
#include "platform/host/x11/x11_errors.h"
#include "platform/kernel/process_memory.h"
#include "platform/pixels/surface.h"

namespace guard {
namespace {

constexpr std::int64_t kHeartbeatInterval = 500;
// A saver that has not answered for this long is hung (or stopped) and replaced.
constexpr std::int64_t kHeartbeatPatience = 2000;
// The first answer comes once the saver's display and program are up.
constexpr std::int64_t kStartPatience = 5000;
// After the unlock report, how long the saver has to end on its own.
constexpr std::int64_t kUnlockedExitPatience = 1000;
constexpr int kLongestWait = 100;
constexpr int kMessagesPerTurn = 64;
constexpr std::int64_t kPromptRedraw = 100;

volatile sig_atomic_t gSignal = 0;
int gSignalPipe[2] = {-1, -1};

void onSignal(int number) {
  gSignal = number;
  const char byte = 1;
  ssize_t written = write(gSignalPipe[1], &byte, 1);
  (void)written;
}

// SIGTERM and SIGINT end the guard; every other signal whose default would end or stop it
// is ignored (a timer, a CPU or file-size limit, a terminal's job control), as only a
// deliberate request may take a lock down. The signals of a fault in the guard itself keep
// their default, and SIGKILL and SIGSTOP cannot be caught.
void installSignals() {
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) gSignalPipe[0] = gSignalPipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (const int number : {SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                           SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT, SIGTSTP, SIGTTIN, SIGTTOU}) {
    sigaction(number, &ignore, nullptr);
  }
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) sigaction(number, &ignore, nullptr);
}

std::int64_t monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The picture file holds only the root's size from now on: a saver started after the root
// changed size gets that size and no picture.
bool keepOnlySize(int fd, int width, int height) {
  const std::uint32_t sides[2] = {std::uint32_t(width), std::uint32_t(height)};
  return ftruncate(fd, 0) == 0 && pwrite(fd, sides, sizeof sides, 0) == ssize_t(sizeof sides);
}

// The desktop as it was before the cover went up, for every saver the guard starts: a memory
// file with the size first (saver_link.h); only the size when no picture could be kept.
int desktopPictureFile(host::X11Cover& cover) {
  const int fd = memfd_create("kavrin-desktop", MFD_CLOEXEC);
  if (fd < 0) return -1;
  bool written = keepOnlySize(fd, cover.rootWidth(), cover.rootHeight());
  if (!written || !Surface::sizeAllowed(cover.rootWidth(), cover.rootHeight())) return fd;
  Surface picture(cover.rootWidth(), cover.rootHeight(), PixelFormat::kXrgb32);
  if (!cover.readDesktop(picture)) return fd;
  const std::size_t rowBytes = std::size_t(picture.width()) * 4;
  for (int y = 0; y < picture.height() && written; ++y) {
    const off_t at = off_t(host::kPictureHeaderSize + rowBytes * std::size_t(y));
    written = pwrite(fd, picture.row(y), rowBytes, at) == ssize_t(rowBytes);
  }
  return fd;
}

class Guard {
 public:
  Guard(const GuardOptions& options, std::unique_ptr<host::X11Cover> cover, Display* display);
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

  int run();

 private:
  void openCover();
  void reopenCover();
  bool keepConnected();
  void startSaverOrAsk();
  void wait();
  void serveCover();
  void reportCoveredOnceGrabbed();
  void take(const host::Event& event);
  void serveSaver();
  void watchSaver();
  void replaceSaver(const char* why);
  void send(const host::GuardMessage& message);
  void waitForUnlockedSaver();
  int finish(int status);

  const GuardOptions& options_;
  std::unique_ptr<host::X11Cover> cover_;
  Display* display_;  // makes the cover's windows and draws the prompt
  Window window_ = None;
  int pictureFd_ = -1;
  GuardPrompt prompt_;
  RestartRate restarts_;
  SaverProcess saver_;
  bool saverStarted_ = false;
  bool saverBroke_ = false;  // its socket closed or sent what does not decode
  bool answered_ = false;
  bool unlocked_ = false;
  bool coveredReported_ = false;
  bool coverLossReported_ = false;  // said once, however often another client does it
  bool matched_ = false;
  std::uint32_t serial_ = 0;
  std::int64_t lastAnswer_ = 0;
  std::int64_t nextHeartbeat_ = 0;
  std::int64_t lastDraw_ = 0;
  std::deque<host::Event> input_;
};

Guard::Guard(const GuardOptions& options, std::unique_ptr<host::X11Cover> cover,
             Display* display)
    : options_(options),
      cover_(std::move(cover)),
      display_(display),
      prompt_(display, options.settings.passwordLimit) {
  host::adoptConnection(display_);
  host::outliveLoss(display_);
}

Guard::~Guard() {
  endSaver(saver_);
  cover_->release();
  cover_.reset();
  if (pictureFd_ >= 0) close(pictureFd_);
  XCloseDisplay(display_);
  host::releaseConnection(display_);
}

int Guard::run() {
  pictureFd_ = desktopPictureFile(*cover_);
  openCover();
  reportCoveredOnceGrabbed();
  startSaverOrAsk();
  for (;;) {
    wait();
    if (gSignal != 0) return finish(128 + gSignal);
    if (!keepConnected()) return finish(1);
    serveCover();
    reportCoveredOnceGrabbed();
    if (matched_) return finish(0);
    serveSaver();
    if (unlocked_) {
      waitForUnlockedSaver();
      return finish(0);
    }
    watchSaver();
  }
}

// The screen counts as locked once every grab holds (the cover keeps asking until then): only
// then may a suspend that waits for the lock go on.
void Guard::reportCoveredOnceGrabbed() {
  if (coveredReported_ || !cover_->grabsHeld()) return;
  coveredReported_ = true;
  options_.covered();
}

// A plain black override-redirect window as large as the root; the cover maps it, keeps it
// on top and takes the grabs.
void Guard::openCover() {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
  window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0,
                          unsigned(cover_->rootWidth()), unsigned(cover_->rootHeight()), 0,
                          CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect | CWBackPixel, &attributes);
  XStoreName(display_, window_, "KAVRIN");
  XMapRaised(display_, window_);
  XSync(display_, False);
  cover_->engage(window_);
  if (prompt_.shown()) prompt_.show(window_, cover_->rootWidth(), cover_->rootHeight());
}

// After another client destroyed the cover window: a new one, which the saver draws into.
void Guard::reopenCover() {
  openCover();
  host::GuardMessage message;
  message.kind = host::GuardMessageKind::kWindow;
  message.window = std::uint32_t(window_);
  send(message);
}

// Another client may kill either connection (XKillClient of the cover window, or of the
// instance selection's owner): a new one takes its place at once. False when the server
// cannot be reached any more.
bool Guard::keepConnected() {
  if (cover_->connectionLost()) {
    std::unique_ptr<host::X11Cover> fresh = host::X11Cover::connect();
    if (!fresh) return false;
    std::fprintf(stderr, "kavrin: another client cut the cover's connection; connecting again\n");
    fresh->outliveLoss();
    if (options_.instanceName != nullptr) {
      fresh->instanceSelection().anotherCopyCovers(options_.instanceName);
    }
    cover_ = std::move(fresh);
    cover_->engage(window_);
  }
  if (host::connectionLost(display_)) {
    Display* fresh = XOpenDisplay(nullptr);
    if (fresh == nullptr) return false;
    std::fprintf(stderr, "kavrin: another client cut the guard's connection; connecting again\n");
    host::adoptConnection(fresh);
    host::outliveLoss(fresh);
    XCloseDisplay(display_);
    host::releaseConnection(display_);
    display_ = fresh;
    prompt_.moveTo(display_);
    reopenCover();
  }
  return true;
}

void Guard::startSaverOrAsk() {
  if (saverStarted_ && !restarts_.allow(monotonicMilliseconds())) {
    std::fprintf(stderr, "kavrin: the saver keeps ending; the guard asks for the password\n");
    prompt_.show(window_, cover_->rootWidth(), cover_->rootHeight());
    return;
  }
  saverStarted_ = true;
  saverBroke_ = answered_ = false;
  saver_ = startSaver(pictureFd_, std::uint32_t(window_), options_.scale).value_or(SaverProcess{});
  lastAnswer_ = nextHeartbeat_ = monotonicMilliseconds();
}

void Guard::wait() {
  int timeout = kLongestWait;
  const int check = cover_->millisecondsToCheck();
  if (check >= 0) timeout = std::min(timeout, check);
  pollfd watched[4];
  nfds_t count = 0;
  for (const int fd : {gSignalPipe[0], cover_->connectionFd(), ConnectionNumber(display_),
                       saver_.socket}) {
    if (fd >= 0) watched[count++] = pollfd{fd, POLLIN, 0};
  }
  poll(watched, count, timeout);
  char drained[16];
  while (gSignalPipe[0] >= 0 && read(gSignalPipe[0], drained, sizeof drained) > 0) {
  }
  // Nothing is selected on the guard's own connection; only errors can arrive there.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
  }
}

void Guard::serveCover() {
  cover_->pump(input_);
  if (cover_->takeWindowLost()) {
    if (!coverLossReported_) {
      std::fprintf(stderr, "kavrin: another client destroyed the cover; opening it again\n");
      coverLossReported_ = true;
    }
    // A window destroyed with the guard's connection waits for the new connection.
    XSync(display_, False);
    if (!host::connectionLost(display_)) reopenCover();
  }
  if (cover_->takeRootResized()) {
    keepOnlySize(pictureFd_, cover_->rootWidth(), cover_->rootHeight());
    host::GuardMessage message;
    message.kind = host::GuardMessageKind::kScreenSize;
    message.x = cover_->rootWidth();
    message.y = cover_->rootHeight();
    send(message);
    if (prompt_.shown()) prompt_.show(window_, cover_->rootWidth(), cover_->rootHeight());
  }
  while (!input_.empty()) {
    take(input_.front());
    explicit_bzero(&input_.front(), sizeof input_.front());
    input_.pop_front();
  }
  const std::int64_t now = monotonicMilliseconds();
  if (prompt_.shown() && (prompt_.changed() || now - lastDraw_ >= kPromptRedraw)) {
    prompt_.draw();
    lastDraw_ = now;
  }
}

void Guard::take(const host::Event& event) {
  if (!prompt_.shown()) {
    host::GuardMessage message;
    message.kind = host::GuardMessageKind::kInput;
    message.event = event;
    send(message);
    explicit_bzero(&message, sizeof message);
    return;
  }
  // As the program at every end request: protection switched off ends the lock at a key.
  if (event.type == host::EventType::kKeyDown && protectionReadsOff(options_.settings)) {
    matched_ = true;
    return;
  }
  if (!prompt_.handle(event)) return;
  if (matchesStoredPassword(options_.settings, prompt_.typed())) {
    matched_ = true;
  } else {
    prompt_.refuse();
  }
}

void Guard::send(const host::GuardMessage& message) {
  if (saver_.socket >= 0) host::sendGuardMessage(saver_.socket, message);
}

void Guard::serveSaver() {
  if (saver_.socket < 0) return;
  // A saver sending without end must not keep the guard from its cover: the rest waits.
  for (int turn = 0; turn < kMessagesPerTurn; ++turn) {
    host::GuardMessage message;
    switch (host::receiveGuardMessage(saver_.socket, host::GuardMessageSender::kSaver, message)) {
      case host::GuardReceive::kMessage:
        break;
      case host::GuardReceive::kNothing:
        return;
      case host::GuardReceive::kClosed:
      case host::GuardReceive::kRefused:
        saverBroke_ = true;
        return;
    }
    switch (message.kind) {
      case host::GuardMessageKind::kHeartbeatAnswer:
        if (message.serial == serial_) {
          answered_ = true;
          lastAnswer_ = monotonicMilliseconds();
        }
        break;
      case host::GuardMessageKind::kWarpPointer:
        cover_->warpPointer(std::min(message.x, cover_->rootWidth() - 1),
                            std::min(message.y, cover_->rootHeight() - 1));
        break;
      case host::GuardMessageKind::kUnlocked:
        unlocked_ = true;
        return;
      default:
        break;
    }
  }
}

void Guard::watchSaver() {
  if (prompt_.shown()) return;
  const std::int64_t now = monotonicMilliseconds();
  if (saverBroke_ || saverEnded(saver_)) {
    replaceSaver("the saver ended");
    return;
  }
  if (now - lastAnswer_ > (answered_ ? kHeartbeatPatience : kStartPatience)) {
    replaceSaver("the saver stopped answering");
    return;
  }
  if (now >= nextHeartbeat_) {
    const POINT pointer = cover_->pointer();
    host::GuardMessage message;
    message.kind = host::GuardMessageKind::kHeartbeat;
    message.serial = ++serial_;
    message.x = std::max<std::int32_t>(pointer.x, 0);
    message.y = std::max<std::int32_t>(pointer.y, 0);
    send(message);
    nextHeartbeat_ = now + kHeartbeatInterval;
  }
}

void Guard::replaceSaver(const char* why) {
  std::fprintf(stderr, "kavrin: %s; the cover stays, and a new saver starts\n", why);
  endSaver(saver_);
  startSaverOrAsk();
}

void Guard::waitForUnlockedSaver() {
  const std::int64_t giveUp = monotonicMilliseconds() + kUnlockedExitPatience;
  while (!saverEnded(saver_) && monotonicMilliseconds() < giveUp) {
    const timespec pause{0, 10 * 1000000};
    nanosleep(&pause, nullptr);
  }
}

int Guard::finish(int status) {
  endSaver(saver_);
  cover_->release();
  return status;
}

}  // namespace

std::optional<int> runGuard(const GuardOptions& options) {
  // Before the first byte of a password can reach this process.
  protectProcessMemory();
  std::unique_ptr<host::X11Cover> cover = host::X11Cover::connect();
  if (!cover) return std::nullopt;
  cover->outliveLoss();
  if (options.instanceName != nullptr &&
      cover->instanceSelection().anotherCopyCovers(options.instanceName)) {
    return 0;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  installSignals();
  // Before the cover's window opens, so the picture is what the user was looking at.
  cover->keepDesktop();
  Guard guard(options, std::move(cover), display);
  return guard.run();
}

}  // namespace guard
