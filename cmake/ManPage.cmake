# SPDX-License-Identifier: MIT
# Writes a program's manual page from its own help texts, so the page describes the program as it
# describes itself. A program whose --help lists "Commands:" gets a section for each command from
# PROGRAM COMMAND --help. EXTRA, when given, is roff appended as it is (exit status, files,
# examples).
#   cmake -DPROGRAM=path -DNAME=velmarctl -DSUMMARY="..." -DOUT=velmarctl.1 -DVERSION=x.y.z
#         [-DEXTRA=file.roff] -P ManPage.cmake

function(help_of out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE rc
                  ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} --help failed")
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
string(TOUPPER "${NAME}" title)
roff(name_roff "${NAME}")
set(page ".TH ${title} 1 \"\" \"Velmar ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${name_roff} \\- ${SUMMARY}\n")
# The synopsis is the first line of the help, after "Usage: ".
string(REGEX MATCH "^Usage: ([^\n]*)" usage "${main}")
roff(synopsis "${CMAKE_MATCH_1}")
string(APPEND page ".SH SYNOPSIS\n.nf\n${synopsis}\n.fi\n")
string(REGEX REPLACE "^Usage: [^\n]*\n\n?" "" body "${main}")
roff(text "${body}")
string(APPEND page ".SH DESCRIPTION\n.nf\n${text}.fi\n")
# The command names: the lines "  name   summary" under "Commands:".
if(main MATCHES "Commands:\n(.*)\n\n")
  string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" names "\n${CMAKE_MATCH_1}")
  string(APPEND page ".SH COMMANDS\n")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    help_of(help ${name})
    roff(text "${help}")
    string(APPEND page ".SS ${name}\n.nf\n${text}.fi\n")
  endforeach()
endif()
if(EXTRA)
  file(READ ${EXTRA} extra)
  string(APPEND page "${extra}")
endif()
file(WRITE ${OUT} "${page}")
