# Fails when a file names a licence of its own (an SPDX licence tag, as `reuse` reads them) that
# differs from the one .reuse/dep5 gives its part. `reuse lint` accepts such a file, since it
# adds the two licences up; here a Corvane header tagged GPL, or a Brivane file tagged Apache,
# is an error. Files are those reuse looks at: tracked or untracked, but not ignored by git.
#
# Inputs: SOURCE_DIR (a git checkout), GIT.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR GIT)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/RunCommand.cmake)

# A dep5 glob as a regular expression: `*` matches any characters, `/` included, and `?` one.
function(_glob_to_regex glob out)
  string(REGEX REPLACE "([][.+^$(){}|\\\\])" "\\\\\\1" regex "${glob}")
  string(REPLACE "*" ".*" regex "${regex}")
  string(REPLACE "?" "." regex "${regex}")
  set(${out} "^${regex}$" PARENT_SCOPE)
endfunction()

# The paragraphs of .reuse/dep5 that name files, in order: rule_N_globs and rule_N_licence.
file(READ "${SOURCE_DIR}/.reuse/dep5" dep5)
string(REGEX REPLACE "\n[ \t]+" " " dep5 "${dep5}")   # continuation lines join their field
string(REPLACE ";" "\\;" dep5 "${dep5}")
string(REPLACE "\n" ";" dep5_lines "${dep5};")
set(rules 0)
set(globs)
foreach(line IN LISTS dep5_lines)
  if(line MATCHES "^Files:[ \t]*(.*)$")
    string(REGEX MATCHALL "[^ \t]+" globs "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^License:[ \t]*(.*[^ \t])" AND globs)
    set(rule_${rules}_globs ${globs})
    set(rule_${rules}_licence "${CMAKE_MATCH_1}")
    math(EXPR rules "${rules} + 1")
    set(globs)
  elseif(line STREQUAL "")
    set(globs)
  endif()
endforeach()
if(rules EQUAL 0)
  message(FATAL_ERROR "${SOURCE_DIR}/.reuse/dep5 gives no file a licence")
endif()
math(EXPR last_rule "${rules} - 1")

run(COMMAND "${GIT}" -C "${SOURCE_DIR}" -c core.quotePath=false ls-files --cached --others --exclude-standard
    OUTPUT listing)
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" files "${listing}")

set(failures)
set(tagged 0)
foreach(path IN LISTS files)
  if(NOT path OR NOT EXISTS "${SOURCE_DIR}/${path}" OR IS_DIRECTORY "${SOURCE_DIR}/${path}"
     OR path MATCHES "^LICENSES/")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${path}" tags REGEX "SPDX-License-Identifier:[ \t]")
  if(NOT tags)
    continue()
  endif()
  math(EXPR tagged "${tagged} + 1")
  # The last paragraph that matches wins, as in a Debian copyright file.
  set(part_licence)
  foreach(index RANGE ${last_rule})
    foreach(glob IN LISTS rule_${index}_globs)
      _glob_to_regex("${glob}" regex)
      if(path MATCHES "${regex}")
        set(part_licence "${rule_${index}_licence}")
      endif()
    endforeach()
  endforeach()
  foreach(tag IN LISTS tags)
    # The expression ends where the line or its comment does.
    string(REGEX REPLACE ".*SPDX-License-Identifier:[ \t]+" "" licence "${tag}")
    string(STRIP "${licence}" licence)
    if(licence MATCHES "^(.*[^ \t])[ \t]*(\\*/|-->)$")
      set(licence "${CMAKE_MATCH_1}")
    endif()
    if(NOT part_licence)
      list(APPEND failures "${path}: names ${licence}, but .reuse/dep5 gives its part no licence")
    elseif(NOT licence STREQUAL part_licence)
      list(APPEND failures "${path}: names ${licence}, but its part is under ${part_licence}")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${tagged} files name their licence, each that of its part")
