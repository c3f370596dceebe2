// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ringloft's start as a person meets it, side by side with what Qt itself
// needs (bench_barewindow: an ApplicationWindow of Qt Quick Controls in the
// Fusion style with one Label), in three parts:
//
// - start: the real binary (bin/ringloft) from exec to its first frame, as
//   it says in its start-up log, against the bare window; offscreen and on a
//   virtual X server with Qt Quick's software renderer; with an empty book
//   and with 10,000 cards. Medians over RINGLOFT_BENCH_STARTUP_RUNS runs
//   (7 unless set), taken in turns.
// - idle: both programs on virtual X servers of their own, with software
//   OpenGL, the real one showing its dial pad, neither window focused: the
//   CPU they take and how often their threads wake over
//   RINGLOFT_BENCH_IDLE_SECONDS (60 unless set).
// - block: Ringloft's own start (RingloftApp::run) in a child process,
//   offscreen, with 50,000 and 100,000 cards: the longest time its main
//   thread did not come back to its event loop, from the loop's start until
//   the contacts are loaded and a settling time has passed.
//
// Every process gets a home of its own in a temporary folder (HOME, the XDG
// folders, the contacts folder setting), a session bus of the benchmark's
// own with nothing to activate, no system bus and a closed loopback port for
// every web service. `bench_startup start idle block` runs the parts named,
// all three by default.
#include "BenchHome.h"
#include "app/RingloftApp.h"
#include "platform/ServiceHosts.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(RingloftPlugin)

namespace {

// Where nothing listens: the web services of every run.
const QString closedPort = QStringLiteral("http://127.0.0.1:9");

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(contents) == contents.size();
}

void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// The first line a helper process prints on standard output.
QString firstLine(QProcess &process)
{
    QByteArray line;
    QElapsedTimer waited;
    waited.start();
    while (!line.contains('\n') && waited.elapsed() < 20000) {
        if (!process.waitForReadyRead(1000) && process.state() == QProcess::NotRunning)
            break;
        line += process.readAllStandardOutput();
    }
    return QString::fromUtf8(line.left(line.indexOf('\n')).trimmed());
}

// A virtual X server that picks a free display itself. It does not reset
// when its last client leaves (-noreset), as the X server of a desktop, with
// its window manager and panels, never does: otherwise a start that follows
// another on the same server waits for the reset (its keymap compiled again,
// about 6 ms here), and only the programs that run straight after another of
// the server's clients paid it. The bare window, measured after the offscreen
// runs, did not.
class XServer
{
public:
    ~XServer() { stopProcess(m_process); }

    bool start()
    {
        m_process.start(QStringLiteral("Xvfb"),
                        { QStringLiteral("-displayfd"), QStringLiteral("1"),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                          QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1024x768x24"), QStringLiteral("-noreset") });
        if (!m_process.waitForStarted())
            return false;
        const QString number = firstLine(m_process);
        if (number.isEmpty())
            return false;
        m_display = u':' + number;
        return true;
    }

    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

// A session bus of the benchmark's own, with no services to activate: a
// call to a desktop service that is not there fails at once, as it does in
// a session without it, and nothing is started behind the runs' backs.
class SessionBus
{
public:
    ~SessionBus() { stopProcess(m_process); }

    bool start(const QString &folder)
    {
        QDir().mkpath(folder);
        const QString config = folder + QStringLiteral("/session.conf");
        if (!writeFile(config,
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                       "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                       "busconfig.dtd\">\n<busconfig><type>session</type><listen>unix:dir="
                           + QFile::encodeName(folder)
                           + "</listen><policy context=\"default\"><allow send_destination=\"*\" "
                             "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow "
                             "own=\"*\"/></policy></busconfig>\n"))
            return false;
        // It says it cannot raise its file limit, which does not matter here.
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("dbus-daemon"),
                        { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                          QStringLiteral("--print-address") });
        if (!m_process.waitForStarted())
            return false;
        m_address = firstLine(m_process);
        return !m_address.isEmpty();
    }

    QString address() const { return m_address; }

private:
    QProcess m_process;
    QString m_address;
};

// What every run shares: the temporary folder, the session bus and the
// generated books.
struct Bench
{
    QTemporaryDir folder;
    SessionBus bus;
    QString shared;
    QString binary = QStringLiteral(RINGLOFT_BINARY);
    QString bare = QStringLiteral(BARE_WINDOW_BINARY);
    int homes = 0;

    // The book of `cards` generated cards (none: an empty folder).
    QString book(int cards)
    {
        const QString path = folder.filePath(QStringLiteral("book%1").arg(cards));
        if (QFileInfo::exists(path))
            return path;
        QDir().mkpath(path);
        if (cards > 0) {
            QProcess generator;
            generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            generator.start(QStringLiteral("python3"),
                            { shared + QStringLiteral("/gen_vcards.py"), QString::number(cards),
                              path, QStringLiteral("--seed"), QStringLiteral("42") });
            if (!generator.waitForFinished(600000) || generator.exitCode() != 0)
                qFatal("gen_vcards.py failed");
            // Written out before any start is timed: the kernel's writeback of
            // a freshly made book of 100,000 files otherwise runs beside the
            // first starts and slows them (the start before the event loop
            // took twice as long at 100,000 cards as at 50,000).
            ::sync();
        }
        return path;
    }

    // A fresh home whose contacts folder setting names `book`, and the
    // environment of a process living in it on `platform`.
    QProcessEnvironment home(const QString &book, const QString &platform)
    {
        const QString root = folder.filePath(QStringLiteral("home%1").arg(++homes));
        const QString config = root + QStringLiteral("/.config");
        const QString data = root + QStringLiteral("/.local/share");
        const QString runtime = root + QStringLiteral("/run");
        QDir().mkpath(data);
        QDir().mkpath(runtime);
        QFile::setPermissions(
            runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!writeFile(config + QStringLiteral("/Ringloft/Ringloft.conf"),
                       "[General]\ncontactFolders=" + QFile::encodeName(book)
                           + "\nquoteServiceUrl=" + closedPort.toUtf8() + "\n"))
            qFatal("cannot write the settings");

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             { "DISPLAY", "WAYLAND_DISPLAY", "QT_QUICK_BACKEND", "QT_QUICK_CONTROLS_STYLE",
               "LIBGL_ALWAYS_SOFTWARE", "WEATHER_API_KEY", "BROWSER", "no_proxy", "NO_PROXY",
               "XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID", "QT_LOGGING_RULES",
               "QT_MESSAGE_PATTERN", "SESSION_MANAGER" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), root);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"),
                           root + QStringLiteral("/.local/state"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        // No system bus: no location, so no weather to fetch.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + root + QStringLiteral("/no-system-bus"));
        for (const char *name :
             { "http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY" })
            environment.insert(QString::fromLatin1(name), closedPort);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        return environment;
    }
};

// A child process whose standard output and error come through one pipe.
class Child
{
public:
    Child() = default;
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    ~Child() { stop(); }

    bool start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment)
    {
        std::vector<QByteArray> argumentBytes { QFile::encodeName(program) };
        for (const QString &argument : arguments)
            argumentBytes.push_back(argument.toLocal8Bit());
        std::vector<QByteArray> environmentBytes;
        for (const QString &entry : environment.toStringList())
            environmentBytes.push_back(entry.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &argument : argumentBytes)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char *> envp;
        for (QByteArray &entry : environmentBytes)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0)
            return false;
        const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        startedMs = nowMs();
        m_pid = fork();
        if (m_pid == 0) {
            dup2(devNull, 0);
            dup2(pipeEnds[1], 1);
            dup2(pipeEnds[1], 2);
            execve(argv.front(), argv.data(), envp.data());
            _exit(127);
        }
        ::close(pipeEnds[1]);
        ::close(devNull);
        m_fd = pipeEnds[0];
        fcntl(m_fd, F_SETFL, O_NONBLOCK);
        return m_pid > 0;
    }

    pid_t pid() const { return m_pid; }

    // Reads what the child printed until `needle` is in it or `timeoutMs`
    // passed; the time it was seen in `seenMs`.
    bool waitFor(const QByteArray &needle, int timeoutMs, double *seenMs = nullptr)
    {
        const double deadline = nowMs() + timeoutMs;
        while (!output.contains(needle)) {
            const double left = deadline - nowMs();
            if (left <= 0 || m_fd < 0)
                return false;
            pollfd ready { m_fd, POLLIN, 0 };
            if (poll(&ready, 1, int(left) + 1) < 0 && errno != EINTR)
                return false;
            if (!drain())
                return output.contains(needle);
        }
        if (seenMs)
            *seenMs = nowMs();
        return true;
    }

    // Takes what is waiting in the pipe; false once the child closed it.
    bool drain()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got > 0) {
                output.append(buffer, got);
                continue;
            }
            if (got == 0) {
                ::close(m_fd);
                m_fd = -1;
                return false;
            }
            return errno == EAGAIN || errno == EINTR;
        }
    }

    // Stops the child, politely first; its exit status.
    int stop()
    {
        if (m_pid <= 0)
            return m_status;
        ::kill(m_pid, SIGTERM);
        const double deadline = nowMs() + 5000;
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (nowMs() > deadline) {
                ::kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                break;
            }
            if (m_fd >= 0)
                drain();
            usleep(2000);
        }
        if (m_fd >= 0) {
            drain();
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = -1;
        }
        m_pid = -1;
        m_status = status;
        return status;
    }

    // Waits for the child to end by itself, taking what it prints; stops
    // it after `timeoutMs`.
    int wait(int timeoutMs)
    {
        const double deadline = nowMs() + timeoutMs;
        int status = 0;
        while (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == 0) {
            if (nowMs() > deadline)
                return stop();
            if (m_fd >= 0) {
                pollfd ready { m_fd, POLLIN, 0 };
                poll(&ready, 1, 50);
                drain();
            } else {
                usleep(50000);
            }
        }
        if (m_fd >= 0 && drain())
            ::close(m_fd);
        m_fd = -1;
        m_pid = -1;
        m_status = status;
        return status;
    }

    QByteArray output;
    double startedMs = 0;

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    int m_status = 0;
};

// ---- start to first frame ----

// The time from exec to the first frame, in ms; negative when none came.
double timeToFirstFrame(const QString &program, const QProcessEnvironment &environment)
{
    Child child;
    if (!child.start(program, {}, environment))
        return -1;
    double seen = 0;
    if (!child.waitFor("first frame", 30000, &seen)) {
        child.stop();
        std::fprintf(stderr, "bench_startup: no first frame from %s: %s\n", qPrintable(program),
                     child.output.constData());
        return -1;
    }
    child.stop();
    return seen - child.startedMs;
}

void measureStart(Bench &bench)
{
    const int runs = environmentNumber("RINGLOFT_BENCH_STARTUP_RUNS", 7);
    XServer xserver;
    if (!xserver.start())
        qFatal("Xvfb did not start");
    struct Case
    {
        QString label;
        QString platform;
        int cards; // -1: the bare window
        QProcessEnvironment environment;
        std::vector<double> times;
    };
    std::vector<Case> cases;
    for (const QString &platform : { QStringLiteral("offscreen"), QStringLiteral("xcb") }) {
        for (const int cards : { -1, 0, 10000 }) {
            Case made { cards < 0 ? QStringLiteral("bare window")
                                  : QStringLiteral("Ringloft, %1 cards").arg(cards),
                        platform,
                        cards,
                        bench.home(bench.book(std::max(cards, 0)), platform),
                        {} };
            made.environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                                    QStringLiteral("ringloft.app.startup.debug=true"));
            if (platform == QLatin1String("xcb")) {
                made.environment.insert(QStringLiteral("DISPLAY"), xserver.display());
                made.environment.insert(QStringLiteral("QT_QUICK_BACKEND"),
                                        QStringLiteral("software"));
            }
            cases.push_back(std::move(made));
        }
    }
    // One start of each first, not measured: the database is made and the
    // caches are filled, as for a person who has started Ringloft before.
    for (int run = -1; run < runs; ++run) {
        for (Case &each : cases) {
            const QString &program = each.cards < 0 ? bench.bare : bench.binary;
            double ms = timeToFirstFrame(program, each.environment);
            // Once more when the bus had not yet seen the last run go and
            // this one took it for a running Ringloft.
            if (ms < 0)
                ms = timeToFirstFrame(program, each.environment);
            if (ms < 0)
                qFatal("a start failed");
            if (run >= 0)
                each.times.push_back(ms);
        }
    }
    std::printf("\nStart to first frame (exec to the first frame swapped, whole processes; "
                "medians of %d runs in turns; virtual X server: Xvfb with "
                "QT_QUICK_BACKEND=software):\n\n"
                "| platform | program | median ms | min ms | max ms | real / bare |\n"
                "|---|---|---|---|---|---|\n",
                runs);
    for (const Case &each : cases) {
        const auto bare = std::find_if(cases.cbegin(), cases.cend(), [&](const Case &other) {
            return other.platform == each.platform && other.cards < 0;
        });
        const double ratio = median(each.times) / median(bare->times);
        std::printf("| %s | %s | %.0f | %.0f | %.0f | %s |\n",
                    each.platform == QLatin1String("xcb") ? "Xvfb, software renderer" : "offscreen",
                    qPrintable(each.label), median(each.times),
                    *std::min_element(each.times.cbegin(), each.times.cend()),
                    *std::max_element(each.times.cbegin(), each.times.cend()),
                    each.cards < 0
                        ? "1"
                        : qPrintable(QString::number(ratio, 'f', 2) + QStringLiteral("×")));
    }
    std::fflush(stdout);
}

// ---- idle ----

// The CPU time of all the threads of `pid`, in clock ticks.
long long cpuTicks(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's name, which is in parentheses: utime
    // and stime are the 14th and 15th of the line.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 13 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

// The context switches of each thread of `pid` alive now, by thread id.
std::map<int, long long> contextSwitches(pid_t pid)
{
    std::map<int, long long> threads;
    const QString folder = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList tasks = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile status(folder + u'/' + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        long long total = 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:")
                || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        threads[task.toInt()] = total;
    }
    return threads;
}

// The context switches of a process's threads over a time, sampled now and
// then: a thread that ends in between (an idle pool thread expires) keeps
// what it was last seen with, and one that starts counts from zero.
struct SwitchCount
{
    std::map<int, long long> first;
    std::map<int, long long> last;

    void sample(pid_t pid, bool starting)
    {
        for (const auto &[thread, switches] : contextSwitches(pid)) {
            if (starting)
                first[thread] = switches;
            last[thread] = switches;
        }
    }

    long long total() const
    {
        long long sum = 0;
        for (const auto &[thread, switches] : last) {
            const auto before = first.find(thread);
            sum += switches - (before == first.end() ? 0 : before->second);
        }
        return sum;
    }
};

// Runs a tool of the X server `display` and returns its output.
QString xtool(const QString &display, const QString &program, const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000)) {
        stopProcess(tool);
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The X window `pid` shows, once it shows one.
QString windowOf(const QString &display, pid_t pid)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString found = xtool(display, QStringLiteral("xdotool"),
                                    { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--pid"), QString::number(pid) })
                                  .section(u'\n', 0, 0);
        if (!found.isEmpty())
            return found;
        QThread::msleep(100);
    }
    return {};
}

// Gives the X keyboard focus to the root window: no window of ours has it.
void unfocus(const QString &display)
{
    const QString root = xtool(display, QStringLiteral("xdotool"),
                               { QStringLiteral("search"), QStringLiteral("--maxdepth"),
                                 QStringLiteral("0"), QStringLiteral("--name"), QString() });
    xtool(display, QStringLiteral("xdotool"),
          { QStringLiteral("windowfocus"), QStringLiteral("--sync"), root });
}

struct Idle
{
    QString label;
    XServer xserver;
    Child child;
    long long ticksBefore = 0;
    SwitchCount switches;
    double startedMs = 0;
    double cpuPercent = 0;
    double wakeupsPerSecond = 0;
    int threads = 0;
};

void measureIdle(Bench &bench)
{
    const int seconds = environmentNumber("RINGLOFT_BENCH_IDLE_SECONDS", 60);
    Idle real;
    real.label = QStringLiteral("Ringloft, 10000 cards, dial pad");
    Idle bare;
    bare.label = QStringLiteral("bare window");
    const QString book = bench.book(10000);
    for (Idle *idle : { &real, &bare }) {
        if (!idle->xserver.start())
            qFatal("Xvfb did not start");
        QProcessEnvironment environment = bench.home(book, QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), idle->xserver.display());
        environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        environment.insert(
            QStringLiteral("QT_LOGGING_RULES"),
            QStringLiteral("ringloft.app.debug=true;ringloft.app.startup.debug=true"));
        if (!idle->child.start(idle == &real ? bench.binary : bench.bare, {}, environment)
            || !idle->child.waitFor("first frame", 60000))
            qFatal("%s did not show its window: %s", qPrintable(idle->label),
                   idle->child.output.constData());
    }
    // The dial pad, chosen from the keyboard (Ctrl+1) while the window has
    // the focus; then the focus goes to the root window.
    const QString display = real.xserver.display();
    const QString window = windowOf(display, real.child.pid());
    if (window.isEmpty())
        qFatal("Ringloft's window was not found");
    xtool(display, QStringLiteral("xdotool"),
          { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window });
    if (!real.child.waitFor("focus in \"Ringloft\"", 10000))
        qFatal("Ringloft's window did not take the focus");
    xtool(display, QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+1") });
    for (Idle *idle : { &real, &bare })
        unfocus(idle->xserver.display());
    if (!real.child.waitFor("focus in \"\"", 10000))
        qFatal("Ringloft's window kept the focus");
    // Settles: the contacts load, the welcome screen's countdown ends.
    QThread::sleep(10);
    for (Idle *idle : { &real, &bare }) {
        idle->child.drain();
        idle->startedMs = nowMs();
        idle->ticksBefore = cpuTicks(idle->child.pid());
        idle->switches.sample(idle->child.pid(), true);
    }
    for (int second = 0; second < seconds; ++second) {
        QThread::sleep(1);
        for (Idle *idle : { &real, &bare }) {
            idle->child.drain();
            idle->switches.sample(idle->child.pid(), false);
        }
    }
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    for (Idle *idle : { &real, &bare }) {
        const double elapsed = (nowMs() - idle->startedMs) / 1e3;
        const long long ticks = cpuTicks(idle->child.pid()) - idle->ticksBefore;
        idle->switches.sample(idle->child.pid(), false);
        const long long switches = idle->switches.total();
        idle->threads = int(contextSwitches(idle->child.pid()).size());
        idle->cpuPercent = 100.0 * double(ticks) / ticksPerSecond / elapsed;
        idle->wakeupsPerSecond = double(switches) / elapsed;
        idle->child.stop();
    }
    std::printf("\nIdle for %d s (Xvfb, software OpenGL: LIBGL_ALWAYS_SOFTWARE=1; window not "
                "focused; CPU of all threads from /proc/<pid>/stat, wake-ups: voluntary and "
                "involuntary context switches of all threads; targets under 0.2 %% and under "
                "5 a second):\n\n"
                "| program | CPU %% of a core | wake-ups / s | threads |\n|---|---|---|---|\n",
                seconds);
    for (const Idle *idle : { &real, &bare })
        std::printf("| %s | %.2f | %.1f | %d |\n", qPrintable(idle->label), idle->cpuPercent,
                    idle->wakeupsPerSecond, idle->threads);
    std::fflush(stdout);
}

// ---- the longest main-thread block after start ----

// In the child: the main thread's heartbeat, a 1 ms timer; the gaps between
// its ticks are the times the main thread was busy elsewhere.
struct Heartbeat
{
    int expected = 0;
    QElapsedTimer clock;
    qint64 constructedNs = 0;
    qint64 firstTickNs = -1;
    qint64 lastTickNs = 0;
    qint64 longestNs = 0;
    qint64 longestAtNs = 0;
    qint64 longestAfterFrameNs = 0;
    std::atomic<qint64> firstFrameNs { -1 };
    qint64 loadedNs = -1;
    int over50 = 0;
    // The start's figures, kept when the contacts screen is opened.
    qint64 startLongestNs = 0;
    qint64 startLongestAtNs = 0;
    int startOver50 = 0;
    qint64 openedNs = -1;
    bool windowHooked = false;
    QObject *viewModel = nullptr;
    bool timedOut = false;

    void tick()
    {
        const qint64 now = clock.nsecsElapsed();
        if (firstTickNs < 0) {
            firstTickNs = now;
        } else {
            const qint64 gap = now - lastTickNs;
            if (gap > longestNs) {
                longestNs = gap;
                longestAtNs = lastTickNs - firstTickNs;
            }
            if (openedNs < 0 && firstFrameNs >= 0 && lastTickNs >= firstFrameNs)
                longestAfterFrameNs = std::max(longestAfterFrameNs, gap);
            if (gap > 50'000'000 && openedNs < 0)
                ++over50;
        }
        lastTickNs = now;
        if (!windowHooked) {
            for (QWindow *window : QGuiApplication::topLevelWindows()) {
                auto *quick = qobject_cast<QQuickWindow *>(window);
                if (!quick || !quick->property("vm").isValid())
                    continue;
                windowHooked = true;
                viewModel = quick->property("vm").value<QObject *>();
                QObject::connect(
                    quick, &QQuickWindow::frameSwapped, quick,
                    [this] { firstFrameNs = clock.nsecsElapsed(); },
                    static_cast<Qt::ConnectionType>(Qt::DirectConnection
                                                    | Qt::SingleShotConnection));
            }
        }
        auto *vm = qobject_cast<HomeWindowViewModel *>(viewModel);
        if (loadedNs < 0 && vm && vm->allContacts()->rowCount() >= expected)
            loadedNs = now;
        // The start is over 3 s after the contacts are in, and not before
        // the welcome screen's countdown has given way to the dial pad.
        if (openedNs < 0 && loadedNs >= 0 && now - loadedNs > 3'000'000'000
            && now - firstTickNs > 8'000'000'000) {
            startLongestNs = longestNs;
            startLongestAtNs = longestAtNs;
            startOver50 = over50;
            longestNs = 0;
            openedNs = now;
            vm->setIsContactsShown(true);
        }
        if (openedNs >= 0 && now - openedNs > 2'000'000'000)
            QCoreApplication::exit(0);
        if (now - firstTickNs > 300'000'000'000) {
            timedOut = true;
            QCoreApplication::exit(1);
        }
    }
};

Heartbeat heartbeat;

void startHeartbeat()
{
    heartbeat.constructedNs = heartbeat.clock.nsecsElapsed();
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [] { heartbeat.tick(); });
    timer->start();
}

int blockChild(int argc, char **argv)
{
    heartbeat.expected = QByteArray(argv[2]).toInt();
    heartbeat.clock.start();
    ServiceHosts::redirectAll(QUrl(closedPort));
    qAddPreRoutine(startHeartbeat);
    // RingloftApp::run must not see our own argument.
    std::vector<char *> arguments { argv[0] };
    int count = 1;
    const int status = RingloftApp::run(count, arguments.data());
    (void)argc;
    if (heartbeat.timedOut || status != 0 || heartbeat.loadedNs < 0)
        return 1;
    const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
    std::printf("result %.1f %.1f %.1f %.1f %.1f %.1f %d %.1f\n", ms(heartbeat.startLongestNs),
                ms(heartbeat.startLongestAtNs), ms(heartbeat.longestAfterFrameNs),
                ms(heartbeat.firstTickNs - heartbeat.constructedNs),
                ms(heartbeat.firstFrameNs - heartbeat.firstTickNs),
                ms(heartbeat.loadedNs - heartbeat.firstTickNs), heartbeat.startOver50,
                ms(heartbeat.longestNs));
    std::fflush(stdout);
    return 0;
}

void measureBlock(Bench &bench)
{
    const int runs = environmentNumber("RINGLOFT_BENCH_BLOCK_RUNS", 3);
    std::printf("\nLongest main-thread block after start (RingloftApp::run in a child process, "
                "offscreen; the gaps between the ticks of a 1 ms timer on the main thread, from "
                "the event loop's start until the contacts are loaded and 3 s more, and at least "
                "8 s; then the contacts screen is opened and watched for 2 s; medians of %d runs; "
                "\"construction\": from the application object to the event loop's start; "
                "target: no block over 50 ms after start):\n\n"
                "| cards | longest block ms | at ms | longest after first frame ms | blocks "
                "over 50 ms | construction ms | loop start to first frame ms | loop start to "
                "contacts loaded ms | opening Contacts: longest block ms |\n"
                "|---|---|---|---|---|---|---|---|---|\n",
                runs);
    for (const int cards : { 50000, 100000 }) {
        const QString book = bench.book(cards);
        std::vector<std::vector<double>> columns(8);
        for (int run = 0; run < runs; ++run) {
            Child child;
            if (!child.start(QCoreApplication::applicationFilePath(),
                             { QStringLiteral("--block-child"), QString::number(cards) },
                             bench.home(book, QStringLiteral("offscreen"))))
                qFatal("cannot start the child");
            const int status = child.wait(400000);
            const qsizetype at = child.output.lastIndexOf("result ");
            if (status != 0 || at < 0)
                qFatal("the start with %d cards failed: %s", cards, child.output.constData());
            const QList<QByteArray> fields
                = child.output.mid(at + 7, child.output.indexOf('\n', at) - at - 7).split(' ');
            for (size_t i = 0; i < columns.size() && i < size_t(fields.size()); ++i)
                columns[i].push_back(fields.at(qsizetype(i)).toDouble());
        }
        std::printf("| %d | %.0f | %.0f | %.0f | %.0f | %.0f | %.0f | %.0f | %.0f |\n", cards,
                    median(columns[0]), median(columns[1]), median(columns[2]), median(columns[6]),
                    median(columns[3]), median(columns[4]), median(columns[5]), median(columns[7]));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--block-child") == 0)
        return blockChild(argc, argv);

    QCoreApplication app(argc, argv);
    QStringList parts = QCoreApplication::arguments().mid(1);
    if (parts.isEmpty())
        parts = { QStringLiteral("start"), QStringLiteral("idle"), QStringLiteral("block") };
    for (const char *tool : { "Xvfb", "xdotool", "dbus-daemon", "python3" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::fprintf(stderr, "bench_startup: %s is not installed; skipping.\n", tool);
            return 0;
        }
    }
    Bench bench;
    bench.shared = findSharedBench({ QStringLiteral("gen_vcards.py") });
    if (bench.shared.isEmpty()) {
        std::fprintf(stderr,
                     "bench_startup: gen_vcards.py not found (looked in "
                     "$RINGLOFT_SHARED_BENCH, <repo>/../shared/bench and "
                     "/work/shared/bench); skipping.\n");
        return 0;
    }
    if (!bench.bus.start(bench.folder.filePath(QStringLiteral("bus"))))
        qFatal("dbus-daemon did not start");
    for (const QString &part : std::as_const(parts)) {
        if (part == QLatin1String("start"))
            measureStart(bench);
        else if (part == QLatin1String("idle"))
            measureIdle(bench);
        else if (part == QLatin1String("block"))
            measureBlock(bench);
        else
            std::fprintf(stderr, "bench_startup: no part named %s\n", qPrintable(part));
    }
    return 0;
}
