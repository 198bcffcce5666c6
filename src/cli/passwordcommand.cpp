// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/passwords.h"

#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
// The terminal as it was before echo went off, for a signal that ends the prompt.
termios savedMode{};
// Set only once savedMode is filled, so that the handler never applies a mode that was not saved.
// A volatile sig_atomic_t is what a signal handler may share with the code it interrupts.
volatile std::sig_atomic_t modeSaved = 0;

// Puts the terminal back, then restores the default action and raises the same signal again, so
// that the process ends by that signal and its parent sees it as such, rather than as an ordinary
// exit.
void restoreAndDie(int signal)
{
    if (modeSaved)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedMode);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

bool stdinIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin));
#else
    return isatty(fileno(stdin));
#endif
}

// Typing on the terminal is not shown while it lives.
class NoEcho {
public:
    // m_ok records whether the current mode could be read. If not, nothing is changed here and the
    // destructor has nothing to undo.
    NoEcho()
    {
#ifdef Q_OS_WIN
        m_handle = GetStdHandle(STD_INPUT_HANDLE);
        m_ok = GetConsoleMode(m_handle, &m_mode);
        if (m_ok)
            SetConsoleMode(m_handle, m_mode & ~DWORD(ENABLE_ECHO_INPUT));
#else
        m_ok = tcgetattr(fileno(stdin), &m_mode) == 0;
        if (m_ok) {
            // Ctrl+C or a hang-up at the prompt leaves the terminal as it was found.
            savedMode = m_mode;
            modeSaved = 1;
            // The handlers go in before echo is turned off; a signal arriving between the two
            // steps would otherwise end the process with the terminal silent.
            for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
                m_previous[s] = std::signal(s, restoreAndDie);
            termios quiet = m_mode;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            // TCSAFLUSH also discards terminal input not yet read, so keys pressed before the
            // prompt do not end up in the password. Only ECHO is cleared, so line editing such as
            // backspace still works.
            tcsetattr(fileno(stdin), TCSAFLUSH, &quiet);
        }
#endif
    }
    ~NoEcho()
    {
#ifdef Q_OS_WIN
        if (m_ok)
            SetConsoleMode(m_handle, m_mode);
#else
        if (m_ok) {
            // Echo comes back while the handlers are still in place, and only then do the previous
            // ones return.
            tcsetattr(fileno(stdin), TCSAFLUSH, &m_mode);
            for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
                std::signal(s, m_previous[s]);
            // Cleared last, because restoreAndDie can still run until the loop above is done.
            modeSaved = 0;
        }
#endif
    }
    // A copy would restore the mode and the handlers a second time when it is destroyed.
    NoEcho(const NoEcho &) = delete;
    NoEcho &operator=(const NoEcho &) = delete;

private:
    bool m_ok = false;
#ifdef Q_OS_WIN
    HANDLE m_handle = nullptr;
    DWORD m_mode = 0;
#else
    termios m_mode{};
    // Indexed by signal number; only the entries of the four signals caught above are used.
    void (*m_previous[NSIG])(int) = {};
#endif
};

constexpr int LongestLine = 1022; // characters, in a buffer of 1024 with the line end and the zero

// End stands for end of input and for a read error alike, as fgets returns null for both.
enum class TLine { Read, End, TooLong };

// One line of standard input without its line end. A line the buffer cannot hold whole is
// refused rather than cut, since a cut password would not be the one typed.
TLine readLine(QString &line)
{
    char buffer[LongestLine + 2];
    if (!std::fgets(buffer, sizeof buffer, stdin))
        return TLine::End;
    size_t n = std::strlen(buffer);
    // 1022 characters and the newline fill the buffer together with the zero, and count as whole.
    // With 1023 characters fgets stops before any newline or end of input, so the line is too
    // long. A last line without a newline is whole because the end was reached.
    const bool whole = (n > 0 && buffer[n - 1] == '\n') || std::feof(stdin);
    // A carriage return goes too, so that piped text with CR LF ends gives the same password.
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r'))
        --n;
    if (whole)
        line = QString::fromLocal8Bit(buffer, qsizetype(n));
    // The typed text does not linger in memory that is given back.
    volatile char *p = buffer;
    // Writing through a volatile pointer keeps the compiler from dropping the loop as stores
    // nobody reads.
    for (size_t i = 0; i < sizeof buffer; ++i)
        p[i] = 0;
    return whole ? TLine::Read : TLine::TooLong;
}

} // namespace

class PasswordCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("password"); }
    bool OperandsAreFiles() const override { return false; }
    QString Summary() const override { return QStringLiteral("set the master password"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl password --master\n\n"
                   "Sets the master password, which opens the program and Change Password whatever\n"
                   "operator password is set. It is read from standard input (asked for twice,\n"
                   "without echo, on a terminal) and kept in ZARN.INI as a salted hash only.\n\n") +
               OptionWalker::Help(Options());
    }
    TOptionTable Options() const override
    {
        return {{QStringLiteral("--master"), {}, QStringLiteral("set the master password")}};
    }
    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int walked = 0;
        if (!Walk(args, walker, walked))
            return walked;
        if (!walker.Has(QStringLiteral("--master")) || !walker.Operands().isEmpty())
            return cli::Fail(Name(), cli::tr("takes --master and nothing else"), 2);
        const QString tooLong =
            QStringLiteral("the password is longer than %1 characters; nothing was changed").arg(LongestLine);
        QString password;
        // A terminal user cannot see typing errors and so enters the password twice; piped input
        // is read once.
        if (stdinIsTerminal()) {
            QString again;
            {
                // Lives only in this inner block, so echo is back before the entries are compared;
                // the returns inside the block restore it as well. The prompts go to standard
                // error, which leaves standard output empty.
                NoEcho quiet;
                std::fputs("New master password: ", stderr);
                const TLine first = readLine(password);
                std::fputs("\nAgain: ", stderr);
                // A failed first entry is carried over instead of reading again, so the two checks
                // below cover both entries.
                const TLine second = first == TLine::Read ? readLine(again) : first;
                std::fputs("\n", stderr);
                if (second == TLine::TooLong)
                    return cli::Fail(Name(), tooLong, 2);
                if (second != TLine::Read)
                    return cli::Fail(Name(), cli::tr("no password given"), 2);
            }
            if (password != again)
                return cli::Fail(Name(), cli::tr("the two entries differ; nothing was changed"), 2);
        } else if (const TLine read = readLine(password); read != TLine::Read) {
            return cli::Fail(Name(),
                             read == TLine::TooLong ? tooLong : cli::tr("no password on standard input"), 2);
        }
        // An empty line counts as read, and two empty entries match, so emptiness needs its own
        // check.
        if (password.isEmpty())
            return cli::Fail(Name(), cli::tr("the master password must not be empty"), 2);
        QString error;
        if (!Passwords::SetMasterPassword(password, &error))
            return cli::Fail(Name(), error, 1);
        cli::WriteErr(cli::tr("velmarctl %1: the master password has been set").arg(Name()));
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(PasswordCommand)
