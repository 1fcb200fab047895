#include "app/shell/copy_guard.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

#include "model/string_table.h"

namespace fs = std::filesystem;

namespace {

constexpr char kRaiseRequest[] = "raise\n";

// The address of a socket file; false when the path is too long for one.
bool SocketAddress(const fs::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string p = path.string();
  if (p.empty() || p.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
  return true;
}

}  // namespace

CopyGuard::CopyGuard(fs::path private_folder, QWidget* window, Host& host)
    : private_folder_(std::move(private_folder)), window_(window), host_(host) {
  // A plain local socket in the user's own folder, named for this process: other copies of
  // the same user ask through it to bring this window forward.
  sockaddr_un address;
  const fs::path path =
      private_folder_ / ("copy-" + std::to_string(QCoreApplication::applicationPid()) + ".sock");
  if (!SocketAddress(path, address)) return;
  unlink(path.c_str());  // left by an earlier process of the same number
  socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return;
  if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(socket_, 4) != 0) {
    close(socket_);
    socket_ = -1;
    return;
  }
  socket_path_ = path;
  notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { TakeRequest(); });
}

CopyGuard::~CopyGuard() {
  notifier_.reset();
  if (socket_ >= 0) {
    close(socket_);
    unlink(socket_path_.c_str());
  }
}

// One request per connection, a few bytes, sent at once by AskCopyToRaise.
void CopyGuard::TakeRequest() {
  const int client = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  timeval wait{1, 0};
  setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char request[16] = {};
  const ssize_t n = recv(client, request, sizeof request - 1, 0);
  close(client);
  if (n > 0 && std::strncmp(request, kRaiseRequest, std::strlen(kRaiseRequest)) == 0) RaiseWindow();
}

void CopyGuard::RaiseWindow() {
  if (!window_) return;
  window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

fs::path CopyGuard::Held() const { return held_ ? held_->work() : fs::path(); }

WorkAccess CopyGuard::Claim(const fs::path& path, bool for_save) {
  forwarded_ = false;
  const fs::path canonical = CanonicalWorkPath(path);
  if (held_ && held_->work() == canonical) return WorkAccess::read_write;
  claimed_.reset();
  LockOwner me{static_cast<long>(QCoreApplication::applicationPid()), ThisHost(),
               socket_path_.string()};
  LockAttempt a = WorkLock::Take(canonical, private_folder_, me);
  switch (a.result) {
    case LockAttempt::Result::taken:
      claimed_ = std::move(a.lock);
      return WorkAccess::read_write;
    case LockAttempt::Result::failed:
      // No lock can be written anywhere: the work opens as it would without one.
      return WorkAccess::read_write;
    case LockAttempt::Result::held:
      break;
  }
  if (for_save) return WorkAccess::refused;
  const int choice =
      host_.AskChoice(FillText(ResourceString("copies.question"), {canonical.string()}),
                      {ResourceString("copies.forward"), ResourceString("copies.read_only"),
                       ResourceString("copies.cancel")});
  if (choice == 0) {
    // The other copy may be on another host or gone without a trace: then nothing comes
    // forward, and the work is not opened here either.
    forwarded_ = AskCopyToRaise(a.holder.contact);
    return WorkAccess::refused;
  }
  return choice == 1 ? WorkAccess::read_only : WorkAccess::refused;
}

void CopyGuard::BoundTo(const WorkFileState& files) {
  if (files.work_file_path.empty() || files.read_only) {
    held_.reset();
    claimed_.reset();
    return;
  }
  const fs::path canonical = CanonicalWorkPath(files.work_file_path);
  if (claimed_ && claimed_->work() == canonical) {
    held_ = std::move(claimed_);
    claimed_.reset();
  } else if (held_ && held_->work() != canonical) {
    held_.reset();
  }
}

bool AskCopyToRaise(const fs::path& contact) {
  sockaddr_un address;
  if (!SocketAddress(contact, address)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    send(fd, kRaiseRequest, std::strlen(kRaiseRequest), MSG_NOSIGNAL) ==
                        static_cast<ssize_t>(std::strlen(kRaiseRequest));
  close(fd);
  return sent;
}
