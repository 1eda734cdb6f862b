# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# zarvo_strict_qt(<target>)
# The launcher's own code says how every byte string becomes text (no
# implicit conversion from or to const char *) and uses Q_SIGNALS, Q_SLOTS
# and Q_EMIT rather than the bare keywords, which clash with other
# libraries' names. Set on the target's own sources only, so a target that
# links it keeps its own choice.
function(zarvo_strict_qt target)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_KEYWORDS)
endfunction()
