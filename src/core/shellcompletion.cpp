// SPDX-License-Identifier: MIT
#include "shellcompletion.h"

#include <QRegularExpression>

namespace {

// Builds the text of a bash, zsh or fish completion script from a list of subcommands and their
// option tables. Script picks the writer by shell name, and each writer walks the commands,
// turning an option's Kind into what the shell offers after it: files, printers, baud rates or
// nothing. The small helpers shorten and quote text for the shell code. No printer is looked up
// here: the script itself calls lpstat when the user completes. The list below holds the same
// rates as ZarnGlob::BaudRates, so a change to one needs the other.
const QString BaudRates = QStringLiteral("150 300 600 1200 2400 4800 9600");

// The first line of an option's help, which is what a completion menu has room for.
QString firstLine(const QString &help)
{
    return help.section(u'\n', 0, 0);
}

// A shell function name from the program's ("velmar-signsim" gives "velmar_signsim").
QString functionName(const QString &program)
{
    // Each character outside letters, digits and underscore becomes one underscore, so "a-b" and
    // "a.b" would give the same function name.
    return QString(program).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
}

// Text inside single quotes of any of the three shells.
QString quoted(const QString &text)
{
    // Bash and zsh have no escape inside single quotes, so a quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

} // namespace

QString ShellCompletion::Script(const QString &shell, const QString &program,
                                const QList<TCompletionCommand> &commands)
{
    // The match is exact, so "Bash" or a full path to the shell gets the empty result.
    if (shell == u"bash")
        return Bash(program, commands);
    if (shell == u"zsh")
        return Zsh(program, commands);
    if (shell == u"fish")
        return Fish(program, commands);
    return {};
}

QString ShellCompletion::Bash(const QString &program, const QList<TCompletionCommand> &commands)
{
    const QString fn = u'_' + functionName(program);
    QStringList names;
    for (const TCompletionCommand &c : commands)
        names.append(c.Name);
    // Word 1 is the subcommand, so names are offered only there. The arguments go in with one
    // arg() call, which fills all places in a single pass: a "%1" inside a name would not be
    // replaced again.
    QString s = QStringLiteral(
                    "# bash completion for %1; written from its option tables at build time\n"
                    "%2()\n{\n"
                    "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                    "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
                    "        COMPREPLY=($(compgen -W '%3 --help --version' -- \"$cur\"))\n"
                    "        return\n"
                    "    fi\n"
                    "    local opts='' numbers='' texts='' files='' printers='' bauds='' operands=files i\n"
                    "    case ${COMP_WORDS[1]} in\n")
                    .arg(program, fn, names.join(u' '));
    for (const TCompletionCommand &c : commands) {
        QStringList opts, numbers, texts, files, printers, bauds;
        for (const TOptionEntry &o : c.Options) {
            opts.append(o.Name);
            // Every option is in opts; the other lists hold those that take a value, by its kind.
            // An option of kind None stays out of them, so the word after it is completed like a
            // fresh one.
            switch (o.Kind) {
            case TOptionValue::None:
                break;
            case TOptionValue::File:
                files.append(o.Name);
                break;
            case TOptionValue::Printer:
                printers.append(o.Name);
                break;
            case TOptionValue::Baud:
                bauds.append(o.Name);
                break;
            case TOptionValue::Number:
                numbers.append(o.Name);
                break;
            case TOptionValue::Text:
            case TOptionValue::Moment:
                texts.append(o.Name);
                break;
            }
        }
        // One case branch per command. For a command send whose only option is --baud, it reads:
        // send) opts='--baud' numbers='' texts='' files='' printers='' bauds='--baud' ;; with
        // operands='' added when its operands are not files.
        s += QStringLiteral(
                 "    %1) opts='%2' numbers='%3' texts='%4' files='%5' printers='%6' bauds='%7'%8 ;;\n")
                 .arg(c.Name, opts.join(u' '), numbers.join(u' '), texts.join(u' '), files.join(u' '),
                      printers.join(u' '), bauds.join(u' '),
                      c.OperandsAreFiles ? QString() : QStringLiteral(" operands=''"));
    }
    // The order of the tests matters. A "--" before the cursor comes first, since words after it
    // are operands even with a leading dash. Then the previous word decides whether a value is
    // due, and only then are options or operands offered. The spaces around the lists and $prev
    // make whole names match, so --in is not found in --input.
    s += QStringLiteral(
             "    *) return ;;\n"
             "    esac\n"
             "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
             "        if [ \"${COMP_WORDS[i]}\" = -- ]; then\n"
             "            [ -n \"$operands\" ] && COMPREPLY=($(compgen -f -- \"$cur\"))\n"
             "            return\n"
             "        fi\n"
             "    done\n"
             "    case \" $files \" in *\" $prev \"*) COMPREPLY=($(compgen -f -- \"$cur\")); return ;; esac\n"
             "    case \" $bauds \" in *\" $prev \"*) COMPREPLY=($(compgen -W '%1' -- \"$cur\")); return ;; "
             "esac\n"
             "    case \" $printers \" in *\" $prev \"*)\n"
             "        COMPREPLY=($(compgen -W \"$(lpstat -e 2>/dev/null)\" -- \"$cur\")); return ;;\n"
             "    esac\n"
             "    case \" $numbers $texts \" in *\" $prev \"*) return ;; esac\n"
             "    if [[ $cur == -* ]]; then\n"
             "        COMPREPLY=($(compgen -W \"$opts --help --\" -- \"$cur\"))\n"
             "    elif [ -n \"$operands\" ]; then\n"
             "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
             "    fi\n"
             "}\n"
             "complete -o filenames -o bashdefault -F %2 %3\n")
             .arg(BaudRates, fn, program);
    return s;
}

QString ShellCompletion::Zsh(const QString &program, const QList<TCompletionCommand> &commands)
{
    // Brackets and colons separate the parts of what _arguments is given for an option.
    auto escape = [](QString text) {
        // Backslashes go first; done later, this would double the ones put before brackets and
        // colons. "a:b" becomes "a\:b".
        text.replace(u'\\', QStringLiteral("\\\\"));
        for (const QChar ch : {u'[', u']', u':'})
            text.replace(ch, QStringLiteral("\\") + ch);
        return text;
    };
    QString s = QStringLiteral(
                    "#compdef %1\n# zsh completion for %1; written from its option tables at build time\n\n"
                    "local -a commands\ncommands=(\n")
                    .arg(program);
    for (const TCompletionCommand &c : commands)
        s += QStringLiteral("  %1\n").arg(quoted(c.Name + u':' + escape(c.Summary)));
    // Dropping the program name from words and lowering CURRENT to match makes the subcommand look
    // like the command itself, which is how _arguments expects to find its options.
    s += QStringLiteral(")\n"
                        "if (( CURRENT == 2 )); then\n"
                        "  _describe -t commands '%1 command' commands\n"
                        "  return\n"
                        "fi\n"
                        "local command=$words[2]\n"
                        "shift words\n"
                        "(( CURRENT-- ))\n"
                        "case $command in\n")
             .arg(program);
    for (const TCompletionCommand &c : commands) {
        QStringList entries;
        for (const TOptionEntry &o : c.Options) {
            // The star lets the option be offered again after it has been used.
            QString entry = u'*' + o.Name;
            // An empty Value marks an option without a value here, and its Kind is then not looked
            // at; Bash and Fish go by Kind alone. The two fields therefore have to agree in the
            // option tables.
            if (o.Value.isEmpty()) {
                entry += u'[' + escape(firstLine(o.Help)) + u']';
            } else {
                // The "=" lets the value follow either as the next word or after an equals sign.
                // Value is the message shown for it, and the action after the last colon says what
                // to offer.
                entry += QStringLiteral("=[") + escape(firstLine(o.Help)) + QStringLiteral("]:") +
                         escape(o.Value) + u':';
                switch (o.Kind) {
                case TOptionValue::File:
                    entry += QStringLiteral("_files");
                    break;
                case TOptionValue::Baud:
                    entry += u'(' + BaudRates + u')';
                    break;
                case TOptionValue::Printer:
                    // The (f) flag splits the output at line ends, giving one candidate per
                    // printer.
                    entry += QStringLiteral("{compadd -- ${(f)\"$(lpstat -e 2>/dev/null)\"}}");
                    break;
                default:
                    // A single space as action means that a value is required but there is nothing
                    // to offer for it.
                    entry += u' ';
                    break;
                }
            }
            entries.append(quoted(entry));
        }
        // The entry for all remaining operands. With -S below, no options are offered after a
        // "--".
        entries.append(
            quoted(c.OperandsAreFiles ? QStringLiteral("*:file:_files") : QStringLiteral("*:value: ")));
        s += QStringLiteral("  %1)\n    _arguments -S \\\n      %2\n    ;;\n")
                 .arg(c.Name, entries.join(QStringLiteral(" \\\n      ")));
    }
    s += QStringLiteral("esac\n");
    return s;
}

QString ShellCompletion::Fish(const QString &program, const QList<TCompletionCommand> &commands)
{
    QStringList names;
    for (const TCompletionCommand &c : commands)
        names.append(c.Name);
    // The first -f turns file names off for the whole program; the -F lines further down turn them
    // on again where a command or an option takes files.
    QString s = QStringLiteral("# fish completion for %1; written from its option tables at build time\n"
                               "complete -c %1 -f\n"
                               "complete -c %1 -n __fish_use_subcommand -l help -d 'describe the tool'\n"
                               "complete -c %1 -n __fish_use_subcommand -l version -d 'print the version'\n")
                    .arg(program);
    for (const TCompletionCommand &c : commands)
        s += QStringLiteral("complete -c %1 -n __fish_use_subcommand -a %2 -d %3\n")
                 .arg(program, c.Name, quoted(c.Summary));
    for (const TCompletionCommand &c : commands) {
        // The condition holds a space, so it is quoted to reach -n as one argument.
        const QString when = quoted(QStringLiteral("__fish_seen_subcommand_from ") + c.Name);
        s += QStringLiteral("complete -c %1 -n %2 -l help -d 'describe the command'\n").arg(program, when);
        if (c.OperandsAreFiles)
            s += QStringLiteral("complete -c %1 -n %2 -F\n").arg(program, when);
        for (const TOptionEntry &o : c.Options) {
            // Fish adds the dashes of a long option itself, so the first two characters are cut:
            // "--baud" gives "baud". Names in the tables must start with two dashes.
            QString line = QStringLiteral("complete -c %1 -n %2 -l %3").arg(program, when, o.Name.mid(2));
            switch (o.Kind) {
            case TOptionValue::None:
                break;
            case TOptionValue::File:
                // -r makes the value required; -x, used for the other kinds, also keeps file names
                // out.
                line += QStringLiteral(" -r -F");
                break;
            case TOptionValue::Baud:
                line += QStringLiteral(" -x -a ") + quoted(BaudRates);
                break;
            case TOptionValue::Printer:
                line += QStringLiteral(" -x -a '(lpstat -e 2>/dev/null)'");
                break;
            default:
                line += QStringLiteral(" -x");
                break;
            }
            s += line + QStringLiteral(" -d ") + quoted(firstLine(o.Help)) + u'\n';
        }
    }
    return s;
}
