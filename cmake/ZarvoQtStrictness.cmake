# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# zarvo_strict_qt(<target>)
# The launcher's own code says how every byte string becomes text (no
# implicit conversion from or to const char * or QByteArray) and uses
# Q_SIGNALS, Q_SLOTS and Q_EMIT rather than the bare keywords, which clash
# with other libraries' names. A connection whose arguments would narrow
# does not compile, nothing deprecated up to Qt 6.4 (the Qt Debian builds
# the launcher with) is used, and a const container is walked with
# const iterators only. Set on the target's own sources only, so a target
# that links it keeps its own choice.
function(zarvo_strict_qt target)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_KEYWORDS
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_DISABLE_DEPRECATED_UP_TO=0x060400 QT_STRICT_ITERATORS)
endfunction()
