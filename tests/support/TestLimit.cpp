// kelvora_test_limit <seconds> <program> [arguments...]
//
// Runs one ctest entry and holds it to a limit of its own time: the time
// its processes run or wait on their own events (a child, a lock, a sync,
// a window nobody answers), never the time they wait for a processor. On a
// machine loaded to several times its cores an entry's wall time is its
// processor time over its share of a core; a wall-clock limit bet on that
// share and failed the longest window tests at loads CI meets. The kernel
// keeps each task's time waiting in a run queue (/proc/.../schedstat);
// sampled over the entry's process tree with each task's time on a
// processor, each interval's wall time less what the entry lost in it is
// its own time. It lost the longest wait of one of its tasks (they wait
// side by side: a thread pool's threads, a parent blocked on its child),
// and never more than the time none of its tasks ran (tasks taking turns
// on one processor each wait most of the time, yet one of them runs).
//
// Past the limit the entry's process group gets SIGABRT (Qt Test names the
// function it was in), then SIGKILL. The exit status is the program's, or
// 128 + its signal. Where the kernel keeps no run-queue time, wall time is
// counted, and the summary says so.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kSampleMs = 20;
constexpr double kGraceSeconds = 10.0;
constexpr double kCarriedSeconds = 1.0;

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> taskIds(pid_t pid)
{
    std::vector<std::string> out;
    DIR* dir = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (dir == nullptr)
        return out;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            out.emplace_back(entry->d_name);
    closedir(dir);
    return out;
}

// A task's identity across samples: its id and its start (ids are reused).
using TaskKey = std::pair<std::string, std::string>;

struct TaskTimes {
    long long onCpuNs = 0;
    long long runQueueNs = 0;
};

struct TaskSample {
    TaskKey key;
    TaskTimes times;
};

// The start time of a task (field 22 of its stat line, after the name).
std::string startOf(const std::string& taskDir)
{
    const std::string stat = readFile(taskDir + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    return field;
}

// Every task of the process tree under root, with its run-queue time;
// false when the kernel keeps none.
bool sampleTree(pid_t root, std::vector<TaskSample>& out)
{
    out.clear();
    bool kept = false;
    std::vector<pid_t> processes{root};
    for (size_t i = 0; i < processes.size(); ++i) {
        const std::string processDir = "/proc/" + std::to_string(processes[i]) + "/task/";
        for (const std::string& task : taskIds(processes[i])) {
            const std::string taskDir = processDir + task;
            std::istringstream children(readFile(taskDir + "/children"));
            for (pid_t child; children >> child;)
                processes.push_back(child);
            std::istringstream schedstat(readFile(taskDir + "/schedstat"));
            long long onCpuNs = 0, runQueueNs = 0;
            if (!(schedstat >> onCpuNs >> runQueueNs))
                continue;
            kept = true;
            out.push_back({{task, startOf(taskDir)}, {onCpuNs, runQueueNs}});
        }
    }
    return kept;
}

// Waits for the child's exit at most `ms`; true when it exited.
bool waitExit(pid_t child, int pidfd, int ms, int& status)
{
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        if (poll(&p, 1, ms) < 0 && errno != EINTR)
            return false;
    } else {
        timespec t{0, long(ms) * 1000000L};
        nanosleep(&t, nullptr);
    }
    return waitpid(child, &status, WNOHANG) == child;
}

int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || std::atof(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: kelvora_test_limit <seconds> <program> [arguments...]\n");
        return 2;
    }
    const double limit = std::atof(argv[1]);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("kelvora_test_limit: fork");
        return 2;
    }
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[2], argv + 2);
        std::fprintf(stderr, "kelvora_test_limit: cannot run %s: %s\n", argv[2], std::strerror(errno));
        _exit(127);
    }
    setpgid(child, child);  // either side may run first
    const int pidfd = int(syscall(SYS_pidfd_open, child, 0));

    const double started = now();
    double last = started, own = 0.0, waitedForCpu = 0.0, killedAt = 0.0;
    bool runQueueKept = false;
    std::map<TaskKey, TaskTimes> seen;
    std::vector<TaskSample> tasks;
    int status = 0;
    double carried = 0.0;
    for (;;) {
        const bool exited = waitExit(child, pidfd, kSampleMs, status);
        long long waitedNs = 0, ranNs = 0;
        if (!exited) {
            runQueueKept = sampleTree(child, tasks) || runQueueKept;
            for (const TaskSample& task : tasks) {
                TaskTimes& before = seen[task.key];
                waitedNs = std::max(waitedNs, task.times.runQueueNs - before.runQueueNs);
                ranNs += task.times.onCpuNs - before.onCpuNs;
                before = task.times;
            }
        }
        // The tasks' times are read one after another while the runner
        // itself waits for a processor now and then, so an interval's wait
        // may be read beyond its end: what passes the interval is carried
        // to the next ones (a second's worth at most, so that tasks waiting
        // side by side are not taken for one waiting the longer).
        const double at = now();
        const double interval = at - last;
        const double wanted = double(waitedNs) / 1e9 + carried;
        const double waited = std::clamp(interval - double(ranNs) / 1e9, 0.0, wanted);
        carried = std::min(kCarriedSeconds, wanted - waited);
        waitedForCpu += waited;
        own += interval - waited;
        last = at;
        if (exited)
            break;
        if (killedAt == 0.0 && own > limit) {
            std::fprintf(stderr,
                         "kelvora_test_limit: %s passed its limit of %.0f s of its own time "
                         "(%.1f s of wall time, %.1f s of it waiting for a processor): stopped\n",
                         argv[2], limit, at - started, waitedForCpu);
            kill(-child, SIGABRT);
            killedAt = at;
        } else if (killedAt != 0.0 && at - killedAt > kGraceSeconds) {
            kill(-child, SIGKILL);
        }
    }
    std::fprintf(stderr, "kelvora_test_limit: %.1f s of its own time of %.0f s (wall %.1f s, %.1f s waiting for a processor%s)\n",
                 own, limit, last - started, waitedForCpu,
                 runQueueKept ? "" : "; the kernel keeps no run-queue time: wall time counted");
    return killedAt != 0.0 ? 124 : exitCodeOf(status);
}
