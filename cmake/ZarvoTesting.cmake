# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# zarvo_add_test(<name> LABEL <area> SOURCES <files...> [LIBRARIES <libs...>] [WIDGETS] [TIMEOUT <s>])
# Builds one Qt Test executable and registers it with ctest, labelled by its
# source folder so that `ctest -L <area>` runs one area. WIDGETS runs it on
# the offscreen platform. Each test has a cache folder of its own, so that
# no test, nor a launcher it starts, reads or writes the user's.
# The tests check the English texts, byte for byte, so they run in the C
# locale whatever the language of the session that runs them: the window
# then shows no translation (a test of the translations installs one).
set(ZARVO_TEST_LOCALE "LANG=C" "LC_ALL=C" "LANGUAGE=")

function(zarvo_add_test name)
  cmake_parse_arguments(T "WIDGETS" "LABEL;TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBRARIES})
  # Tests take text from literals freely and keep the slots keyword, but
  # turn no text back into bytes unasked.
  target_compile_definitions(${name} PRIVATE QT_NO_CAST_TO_ASCII)
  add_test(NAME ${name} COMMAND ${name})
  # Without a runtime directory each launcher a test starts runs on its own,
  # never handing its request to a launcher of another test; the tests of
  # that hand-off give theirs a directory of their own.
  set(env "ZARVO_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/bin" "XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-cache"
      "XDG_RUNTIME_DIR=" ${ZARVO_TEST_LOCALE})
  if(T_WIDGETS)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABEL}"
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${env}")
endfunction()
