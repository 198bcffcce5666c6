// SPDX-License-Identifier: MIT
#pragma once

#include "clicommand.h"

#include <QByteArray>
#include <QString>
#include <vector>

// What the display subcommands share: whole-number options with their ranges, flags, the route
// options of every sending subcommand, "--" before operands that begin with "-", and the send.
class DisplayCommand : public CliCommand {
public:
    int Run(const QStringList &args) override;
    TOptionTable Options() const override;
    QStringList RouteOptions() const override;
    bool OperandsAreFiles() const override { return false; }

protected:
    // Options are declared in the subclass's constructor; the returned number identifies one.
    int AddNumber(const char *name, const char *value, const QString &help, int min, int max, int start,
                  bool required = false);
    int AddFlag(const char *name, const QString &help);
    int Number(int option) const { return m_options[size_t(option)].value; }
    bool Given(int option) const { return m_options[size_t(option)].given; }

    // The text of --help after the command's first lines: its options and the route's.
    QString OptionsHelp() const;
    // The frame from the operands; on failure the status to exit with.
    virtual bool Frame(const QStringList &operands, QByteArray &frame, int &status) = 0;
    // Fails the command for bad input (status 2) from Frame.
    bool Refuse(int &status, const QString &why) const;
    // Refuses an operand (called what, as "TEXT 2") holding a character a display may not get.
    bool Unframed(const QString &what, const QString &text, int &status) const;

private:
    struct Option {
        TOptionEntry entry;
        int value = 0;
        bool required = false;
        bool given = false;
    };
    std::vector<Option> m_options;
};
