# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# Runs lupdate, as update_translations does, over copies of the .ts files
# and fails when it changes any of them, naming the texts it left
# unfinished.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(stale "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  file(COPY_FILE ${ts} ${WORK}/${name})
  execute_process(COMMAND ${LUPDATE} -silent @${SOURCES} -I ${INCLUDE} -no-obsolete -locations none
                          -ts ${WORK}/${name}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "lupdate failed on ${name}")
  endif()
  file(READ ${ts} before)
  file(READ ${WORK}/${name} after)
  if(NOT before STREQUAL after)
    file(STRINGS ${WORK}/${name} lines)
    set(texts "")
    set(source "")
    foreach(line IN LISTS lines)
      if(line MATCHES "<source>(.*)</source>")
        set(source "${CMAKE_MATCH_1}")
      elseif(line MATCHES "type=\"unfinished\"")
        string(APPEND texts "\n  ${source}")
      endif()
    endforeach()
    string(APPEND stale "\n${name} is not up to date with the program's texts; unfinished:${texts}")
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "${stale}\nRun: cmake --build <build> --target update_translations, then translate.")
endif()
