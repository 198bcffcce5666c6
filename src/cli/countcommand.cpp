// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/charactercount.h"
#include "core/messagefile.h"

// Reads one message file, decodes it and prints the storage it takes as a bare number. The exit
// status tells the failures apart: 2 for bad usage or input that cannot be read or decoded, 1 for
// a message that CharacterCount refuses.
class CountCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("count"); }
    QString Summary() const override { return QStringLiteral("characters of sign storage a message takes"); }
    QString Usage() const override
    {
        return QStringLiteral("Usage: velmarctl count FILE\n\n"
                              "Prints the number of characters of storage the message FILE (- for\n"
                              "standard input) takes in the sign, as Character Count shows it. Exits\n"
                              "with 1 when the message is too long to be sent.\n");
    }

    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int walked = 0;
        if (!Walk(args, walker, walked))
            return walked;
        const QStringList &files = walker.Operands();
        // No file and two files are both refused; "-" counts as one.
        if (files.size() != 1)
            return cli::Fail(Name(), cli::tr("takes exactly one FILE"), 2);
        QByteArray bytes;
        QString error;
        MessageDocument doc;
        // The order matters: DecodeWhole works on the bytes that ReadInput has just filled. Either
        // one leaves its reason in error.
        if (!cli::ReadInput(files[0], bytes, &error) || !cli::DecodeWhole(files[0], bytes, doc, &error))
            return cli::Fail(Name(), error, 2);
        int count = 0;
        // Nothing has been printed yet, so a script that captures the output gets no number on
        // failure.
        if (!CharacterCount(doc.lines, count, &error))
            return cli::Fail(Name(), error, 1);
        cli::WriteOut(QString::number(count) + u'\n');
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(CountCommand)
