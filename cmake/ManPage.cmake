# SPDX-License-Identifier: MIT
# Writes the manual page of velmarctl from its own help texts, so every subcommand it has is
# described as the tool itself describes it.
#   cmake -DVELMARCTL=path -DOUT=velmarctl.1 -DVERSION=x.y.z -P ManPage.cmake

function(help_of out)
  execute_process(COMMAND ${VELMARCTL} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE rc
                  ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${VELMARCTL} ${ARGN} --help failed")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff: backslashes escaped, and no line may start with a control character.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

help_of(main)
# The command names: the lines "  name   summary" under "Commands:".
string(REGEX MATCH "Commands:\n(.*)\n\n" listing "${main}")
string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" names "\n${CMAKE_MATCH_1}")

set(page ".TH VELMARCTL 1 \"\" \"Velmar ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nvelmarctl \\- messages and commands for scrolling LED message signs, without the window\n")
string(APPEND page ".SH SYNOPSIS\n.B velmarctl\n.I COMMAND\n.RI [ OPTIONS ]\n.RI [ ARGS ]\n")
string(APPEND page ".SH DESCRIPTION\n")
roff(text "${main}")
string(APPEND page ".nf\n${text}.fi\n")
string(APPEND page ".SH COMMANDS\n")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  help_of(help ${name})
  roff(text "${help}")
  string(APPEND page ".SS ${name}\n.nf\n${text}.fi\n")
endforeach()
string(APPEND page [=[
.SH EXIT STATUS
.TP
.B 0
The work was done.
.TP
.B 1
The work failed; standard error says why.
.TP
.B 2
Bad usage or input; standard error gives the range or the reason.
.SH FILES
.TP
.I $XDG_CONFIG_HOME/velmar/ZARN.INI, $XDG_CONFIG_HOME/velmar/ZARN2.INI
The settings of the program, shared with the window (default folder
.IR ~/.config/velmar/ ).
The section [Ports] of ZARN2.INI may name the device of each serial port, for example COM1=/dev/ttyUSB0.
.TP
.I Normal.bmp, Wide.bmp
The glyph pictures of the simulated sign, read beside velmarctl or from
.I ../share/velmar/
relative to its folder.
.TP
.I ~/.config/velmar/clock.conf
Options for the user service
.B velmar-clock.service
as VELMAR_CLOCK_OPTIONS=..., for example VELMAR_CLOCK_OPTIONS=\-\-com 1 \-\-scroller.
.SH EXAMPLES
Show the bytes a message would send, without sending:
.PP
.RS
velmarctl send sale.msg \-\-address 3 \-\-number 12 \-\-dry\-run
.RE
.PP
Keep the signs' clocks right in the background:
.PP
.RS
systemctl \-\-user enable \-\-now velmar\-clock.service
.RE
.SH SEE ALSO
.B velmar
is the window of the same program; its Help menu describes every dialog.
]=])
file(WRITE ${OUT} "${page}")
