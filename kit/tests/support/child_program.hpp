#pragma once

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace tovrin::testing {

/// How a child program ended and everything it wrote.
struct ProgramEnd {
    /// The exit status, or -1 when a signal killed it.
    int exitStatus = -1;
    /// The signal that killed it, or 0.
    int signal = 0;
    std::string out;
    std::string err;
};

/// Descriptors a child program's standard streams go to instead of the defaults; -1 keeps one.
struct Streams {
    int input = -1;
    int output = -1;
    int error = -1;
};

/// A program run as a child process with the test's environment plus `environment`
/// ("NAME=VALUE" entries that replace those of the same name; "NAME" alone removes one), its
/// standard input empty and its output read from pipes; or, for each stream `streams` names (the
/// terminal end of a pseudo-terminal, the read end of a pipe the test writes), that descriptor.
class ChildProgram {
public:
    ChildProgram(const std::string& path, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}, Streams streams = {}) {
        const int standardInput = streams.input;
        const int standardOutput = streams.output;
        const int standardError = streams.error;
        int out[2] = {-1, -1};
        int err[2] = {-1, -1};
        if ((standardOutput < 0 && ::pipe2(out, O_CLOEXEC) != 0) ||
            (standardError < 0 && ::pipe2(err, O_CLOEXEC) != 0)) {
            throw std::runtime_error("pipe2() failed");
        }
        std::vector<std::string> words{path};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (!replaced(*variable, environment)) {
                variables.emplace_back(*variable);
            }
        }
        for (const std::string& variable : environment) {
            if (variable.find('=') != std::string::npos) {
                variables.push_back(variable);
            }
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (standardInput < 0) {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        } else {
            posix_spawn_file_actions_adddup2(&actions, standardInput, STDIN_FILENO);
        }
        posix_spawn_file_actions_adddup2(&actions, standardOutput < 0 ? out[1] : standardOutput,
                                         STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, standardError < 0 ? err[1] : standardError,
                                         STDERR_FILENO);
        // The child starts with no signal blocked, whatever the test's threads block.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        const auto argv = pointers(words);
        const auto envp = pointers(variables);
        const int failed =
            posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv.data(), envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (out[1] >= 0) {
            ::close(out[1]);
        }
        if (err[1] >= 0) {
            ::close(err[1]);
        }
        out_ = out[0];
        err_ = err[0];
        if (failed != 0) {
            pid_ = -1;
            throw std::runtime_error("cannot start " + path);
        }
    }
    ~ChildProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (const int descriptor : {out_, err_}) {
            if (descriptor >= 0) {
                ::close(descriptor);
            }
        }
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    void signal(int number) const { ::kill(pid_, number); }
    pid_t pid() const { return pid_; }

    /// The next line of standard output with its line feed, once the program has written it (less
    /// when it ends first).
    std::string nextLine() { return lineOf(out_); }

    /// The next line of standard error with its line feed, once the program has written it (less
    /// when it ends first).
    std::string nextErrorLine() { return lineOf(err_); }

    /// Closes the test's end of standard output, as a reader that goes away does.
    void closeOutput() {
        ::close(out_);
        out_ = -1;
    }

    /// Reads both streams (those still open) until the program closes them, then waits for it to
    /// end.
    ProgramEnd wait() {
        ProgramEnd end;
        pollfd streams[] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        std::string* texts[] = {&end.out, &end.err};
        int open = (out_ >= 0 ? 1 : 0) + (err_ >= 0 ? 1 : 0); // poll skips a descriptor of -1
        while (open > 0) {
            if (::poll(streams, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw std::runtime_error("poll() failed");
            }
            for (int i = 0; i < 2; ++i) {
                if (streams[i].revents == 0) {
                    continue;
                }
                char buffer[65536];
                const auto count = ::read(streams[i].fd, buffer, sizeof buffer);
                if (count > 0) {
                    texts[i]->append(buffer, static_cast<std::size_t>(count));
                } else {
                    streams[i].fd = -1; // poll skips it from now on
                    --open;
                }
            }
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (WIFEXITED(status)) {
            end.exitStatus = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            end.signal = WTERMSIG(status);
        }
        return end;
    }

private:
    static std::string lineOf(int stream) {
        std::string line;
        char c = 0;
        while (!line.ends_with('\n') && ::read(stream, &c, 1) == 1) {
            line += c;
        }
        return line;
    }
    static bool replaced(std::string_view variable, const std::vector<std::string>& environment) {
        const std::string_view name = variable.substr(0, variable.find('='));
        for (const std::string& entry : environment) {
            if (std::string_view(entry).substr(0, entry.find('=')) == name) {
                return true;
            }
        }
        return false;
    }
    static std::vector<char*> pointers(std::vector<std::string>& words) {
        std::vector<char*> list;
        for (std::string& word : words) {
            list.push_back(word.data());
        }
        list.push_back(nullptr);
        return list;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

/// Blocks until the process `pid` has ended (true), also when it is not our child; false when it
/// cannot be watched.
inline bool awaitEnd(pid_t pid) {
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (ended < 0) {
        return errno == ESRCH; // already gone
    }
    pollfd watched{ended, POLLIN, 0};
    while (::poll(&watched, 1, -1) < 0 && errno == EINTR) {
    }
    ::close(ended);
    return watched.revents != 0;
}

/// Runs a program to its end.
inline ProgramEnd run(const std::string& path, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {}) {
    return ChildProgram(path, arguments, environment).wait();
}

} // namespace tovrin::testing
