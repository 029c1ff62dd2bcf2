/*
 * Starts a program without a shell, waits for it to end and returns its exit code with all it
 * printed. The platform's version of run points the program's output and error streams at two
 * files, and run_program reads them back once the program has ended. Because files take the output
 * and not pipes, a program that prints a lot cannot stall waiting for a reader.
 */
#include "support/run_program.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/utf8_path.hpp"
#include "support/temp_dir.hpp"

namespace kvilo::testing {

namespace {

// Text mode: on Windows a program's "\r\n" reads as "\n", as a Windows program reads text.
std::string read_text(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32

// One argument quoted the way the C library splits a command line again.
std::wstring quoted(const std::wstring& arg) {
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t ch : arg) {
        if (ch == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote. There each is doubled and one more escapes
        // the quote, so one backslash and a quote become three backslashes and a quote; before
        // other characters the count stays as it is.
        text.append(ch == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += ch;
    }
    // Trailing backslashes are doubled, or the last would escape the closing quote and join this
    // argument to the next.
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

HANDLE inheritable_file(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    // The TRUE marks the handle as inheritable; without it the child could not use the handle as a
    // standard stream.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open " + path_utf8(path));
    }
    return file;
}

int run(const std::filesystem::path& program, const std::vector<std::string>& args,
        const std::filesystem::path& working_dir, const std::filesystem::path& out,
        const std::filesystem::path& err) {
    std::wstring command_line = quoted(program.wstring());
    for (const std::string& arg : args) {
        command_line += L" " + quoted(utf8_path(arg).wstring());
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable_file(L"NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = inheritable_file(out, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = inheritable_file(err, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, so it gets the string's own buffer and not a
    // constant.
    const BOOL started = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr,
                                        TRUE, 0, nullptr, working_dir.c_str(), &startup, &process);
    // The child holds its own copies by now. Closing these before the check on started releases
    // them when the start fails as well.
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (!started) {
        throw std::runtime_error("cannot start " + path_utf8(program));
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 0;
    GetExitCodeProcess(process.hProcess, &exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exit_code);
}

#else

int run(const std::filesystem::path& program, const std::vector<std::string>& args,
        const std::filesystem::path& working_dir, const std::filesystem::path& out,
        const std::filesystem::path& err) {
    // The pointers borrow from program and args, which outlive the call. Building the list before
    // fork leaves the child nothing to allocate.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start " + program.string());
    }
    if (child == 0) {
        const int in_fd = open("/dev/null", O_RDONLY);
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The output files are opened before chdir, so their paths still resolve against the
        // caller's folder. A relative program path, used after chdir, resolves against
        // working_dir.
        if (in_fd < 0 || out_fd < 0 || err_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 ||
            dup2(err_fd, 2) < 0 || chdir(working_dir.c_str()) != 0) {
            // _exit ends the child without running the parent's exit handlers or flushing its
            // copied output buffers, which would print text twice. The caller sees a failed setup
            // or execv as exit code 127.
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for " + program.string());
        }
    }
    // A program ended by a signal has no exit code and is reported as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

}  // namespace

ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& working_dir) {
    // The captured output lives apart from the working folder, whose contents tests look at.
    const TempDir captured;
    // run returns only after the program has ended, so both files are complete when they are read.
    const int exit_code = run(program, args, working_dir, captured / "stdout", captured / "stderr");
    return {exit_code, read_text(captured / "stdout"), read_text(captured / "stderr")};
}

}  // namespace kvilo::testing
