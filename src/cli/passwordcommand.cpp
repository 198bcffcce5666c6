// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/passwords.h"

#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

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
            termios quiet = m_mode;
            quiet.c_lflag &= ~tcflag_t(ECHO);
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
        if (m_ok)
            tcsetattr(fileno(stdin), TCSAFLUSH, &m_mode);
#endif
    }
    NoEcho(const NoEcho &) = delete;
    NoEcho &operator=(const NoEcho &) = delete;

private:
    bool m_ok = false;
#ifdef Q_OS_WIN
    HANDLE m_handle = nullptr;
    DWORD m_mode = 0;
#else
    termios m_mode{};
#endif
};

// One line of standard input without its line end; false at the end of input.
bool readLine(QString &line)
{
    char buffer[1024];
    if (!std::fgets(buffer, sizeof buffer, stdin))
        return false;
    size_t n = std::strlen(buffer);
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r'))
        --n;
    line = QString::fromLocal8Bit(buffer, qsizetype(n));
    // The typed text does not linger in memory that is given back.
    volatile char *p = buffer;
    for (size_t i = 0; i < sizeof buffer; ++i)
        p[i] = 0;
    return true;
}

} // namespace

class PasswordCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("password"); }
    QString Summary() const override { return QStringLiteral("set the master password"); }
    QString Usage() const override
    {
        return QStringLiteral(
            "Usage: velmarctl password --master\n\n"
            "Sets the master password, which opens the program and Change Password whatever\n"
            "operator password is set. It is read from standard input (asked for twice,\n"
            "without echo, on a terminal) and kept in ZARN.INI as a salted hash only.\n");
    }
    int Run(const QStringList &args) override
    {
        if (args != QStringList{QStringLiteral("--master")})
            return cli::Fail(Name(), QStringLiteral("takes --master and nothing else"), 2);
        QString password;
        if (stdinIsTerminal()) {
            QString again;
            {
                NoEcho quiet;
                std::fputs("New master password: ", stderr);
                const bool first = readLine(password);
                std::fputs("\nAgain: ", stderr);
                const bool second = first && readLine(again);
                std::fputs("\n", stderr);
                if (!second)
                    return cli::Fail(Name(), QStringLiteral("no password given"), 2);
            }
            if (password != again)
                return cli::Fail(Name(), QStringLiteral("the two entries differ; nothing was changed"), 2);
        } else if (!readLine(password)) {
            return cli::Fail(Name(), QStringLiteral("no password on standard input"), 2);
        }
        if (password.isEmpty())
            return cli::Fail(Name(), QStringLiteral("the master password must not be empty"), 2);
        QString error;
        if (!Passwords::SetMasterPassword(password, &error))
            return cli::Fail(Name(), error, 1);
        cli::WriteErr(QStringLiteral("velmarctl %1: the master password has been set").arg(Name()));
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(PasswordCommand)
