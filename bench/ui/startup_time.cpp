// Time from process start to the window shown. The tool starts itself again
// as a child that runs the program's own start-up (RunProgram) in a folder
// holding the sample bracket, and reports through a pipe once the window has
// been activated, has shown the bracket and has been painted; the parent times
// each child from just before the spawn to that report, so loading the
// program and its libraries is included.
//   build/default/bench/ui/startup_time [runs]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/program.h"

extern char** environ;

namespace {

using namespace quintrel;

// Reports once the window is activated and painted; then ends the program.
class TShownProbe : public QObject {
 public:
  TShownProbe(TForm1& form, int fd) : QObject(&form), form_(form), fd_(fd) {
    form.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &form_ && event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, this, [this] { ReportWhenActivated(); });
    }
    return false;
  }

 private:
  void ReportWhenActivated() {
    if (!form_.Activated()) {
      QTimer::singleShot(0, this, [this] { ReportWhenActivated(); });
      return;
    }
    const char done = 'x';
    if (write(fd_, &done, 1) != 1) std::perror("write");
    QApplication::quit();
  }

  TForm1& form_;
  int fd_;
  bool painted_ = false;
};

int Child(int argc, char** argv, int fd) {
  return RunProgram(argc, argv, [fd](TForm1& form) { new TShownProbe(form, fd); });
}

double TimeOneStart(const std::string& self) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  const std::string fd_text = std::to_string(fds[1]);
  char* child_argv[] = {const_cast<char*>("startup_time"), const_cast<char*>("--child"),
                        const_cast<char*>(fd_text.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, child_argv, environ) != 0) std::exit(1);
  close(fds[1]);
  char done = 0;
  const bool reported = read(fds[0], &done, 1) == 1;
  const auto shown = std::chrono::steady_clock::now();
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!reported) {
    std::fprintf(stderr, "the child ended without showing its window\n");
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(shown - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
    return Child(argc, argv, std::atoi(argv[2]));

  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 20;
  if (getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;

  QTemporaryDir folder;
  if (!folder.isValid() || !QDir::setCurrent(folder.path()) ||
      !QFile::copy(QUINTREL_SAMPLE_BRACKET, "brackets.txt")) {
    std::fprintf(stderr, "cannot prepare a working folder with the sample bracket\n");
    return 1;
  }
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(TimeOneStart(self));
  std::sort(times.begin(), times.end());
  std::printf(
      "process start to window shown, %d runs (%s): min %.1f ms, median %.1f ms, max %.1f ms\n",
      runs, getenv("QT_QPA_PLATFORM"), times.front(), times[times.size() / 2], times.back());
  return 0;
}
