# Writes quintrel-sim's manual page from the built tool's own help, so the two
# cannot drift apart: help2man turns `quintrel-sim --help` and `--version`
# into the page, and each subcommand's `--help` (the subcommands as the main
# help lists them) becomes a subsection of COMMANDS. Run at build time in
# script mode:
#   cmake -DTOOL=<quintrel-sim> -DHELP2MAN=<help2man> -DGZIP=<gzip>
#         -DSAMPLE=<installed sample field> -DOUTPUT=<page.1.gz>
#         -P manpage.cmake

function(help_of out_var)
  execute_process(COMMAND "${TOOL}" ${ARGN} --help
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${ARGN} --help failed (${status})")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff reads it: backslashes and hyphens escaped, a leading dot or
# quote made harmless.
function(roff_escape out_var text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# One subcommand's help as a subsection: each option line ("  --name ARG
# description", the description perhaps on the lines below, indented) as a
# tagged paragraph, other lines as text.
function(command_section out_var name)
  help_of(text ${name})
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  roff_escape(title "quintrel-sim ${name}")
  set(roff ".SS \"${title}\"\n")
  foreach(line IN LISTS lines)
    if(line MATCHES "^  (-[^ ]+)(.*)$")
      # The option, its argument up to the first two spaces, then its help.
      roff_escape(option "${CMAKE_MATCH_1}")
      set(rest "${CMAKE_MATCH_2}")
      string(FIND "${rest}" "  " gap)
      if(gap EQUAL -1)
        set(argument "${rest}")
        set(help "")
      else()
        string(SUBSTRING "${rest}" 0 ${gap} argument)
        string(SUBSTRING "${rest}" ${gap} -1 help)
      endif()
      string(STRIP "${argument}" argument)
      string(STRIP "${help}" help)
      roff_escape(argument "${argument}")
      roff_escape(help "${help}")
      string(APPEND roff ".TP\n\\fB${option}\\fR")
      if(NOT argument STREQUAL "")
        string(APPEND roff " \\fI${argument}\\fR")
      endif()
      string(APPEND roff "\n")
      if(NOT help STREQUAL "")
        string(APPEND roff "${help}\n")
      endif()
    elseif(line MATCHES "^Usage: ")
      roff_escape(line "${line}")
      string(APPEND roff ".PP\n${line}\n")
    elseif(line MATCHES "^ *$")
      string(APPEND roff ".PP\n")
    else()
      # Text, or an option's help continued on an indented line.
      string(STRIP "${line}" line)
      roff_escape(line "${line}")
      string(APPEND roff "${line}\n")
    endif()
  endforeach()
  set(${out_var} "${roff}" PARENT_SCOPE)
endfunction()

help_of(main_help)
if(NOT main_help MATCHES "\nSubcommands:\n(.*)")
  message(FATAL_ERROR "${TOOL} --help lists no subcommands")
endif()
string(REPLACE "\n" ";" listed "${CMAKE_MATCH_1}")
set(commands)
foreach(line IN LISTS listed)
  if(line MATCHES "^  ([a-z][a-z0-9-]*)( |$)")
    list(APPEND commands "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(include_text "[COMMANDS]\n")
foreach(command IN LISTS commands)
  command_section(section ${command})
  string(APPEND include_text "${section}")
endforeach()
roff_escape(sample "${SAMPLE}")
string(APPEND include_text "[FILES]\n.TP\n.I brackets.txt\nThe bracket file read by default, in the current folder.\n"
       ".TP\n.I ${sample}\nThe sample field that comes with the program.\n")

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" page "${OUTPUT}")
set(include_file "${page}.include")
file(WRITE "${include_file}" "${include_text}")

execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1
          "--name=play the 64-team basketball tournament without the window"
          "--include=${include_file}" "--output=${page}" "${TOOL}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed (${status})")
endif()
execute_process(COMMAND "${GZIP}" -9nf "${page}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed (${status})")
endif()
