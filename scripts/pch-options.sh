#!/usr/bin/env bash
# pch-options.sh COMPILE_COMMANDS: fails when a source is compiled against a precompiled header that
# was built with other code-generation options (the -O level, -f and -m flags), naming both. gcc
# does not refuse such a header: it may use it and then miscompile or crash. Reads the
# compile_commands.json CMake writes in the build folder.
set -euo pipefail
commands="${1:?usage: pch-options.sh BUILD_DIR/compile_commands.json}"
grep -o '"command": ".*"' "$commands" | awk '
  # The options that must agree, as "-O2 -fa -mb" (the last -O wins, as in the compiler; the
  # -fpch- flags only say how the header is made).
  function options(n, token,   i, level, flags) {
    level = "-O0"; flags = ""
    for (i = 1; i <= n; ++i) {
      if (token[i] ~ /^-O/) level = token[i]
      else if (token[i] ~ /^-[fm]/ && token[i] !~ /^-fpch-/ && index(flags " ", " " token[i] " ") == 0) flags = flags " " token[i]
    }
    return level flags
  }
  function same(a, b,   n, t, i) {
    if (length(a) != length(b)) return 0
    n = split(a, t, " ")
    for (i = 1; i <= n; ++i) if (index(" " b " ", " " t[i] " ") == 0) return 0
    return 1
  }
  {
    n = split($0, token, " ")
    pch = ""; header = 0
    for (i = 1; i < n; ++i) {
      # gcc: -include PCH; clang: -Xclang -include -Xclang PCH.
      j = i + 1
      if (token[j] == "-Xclang") ++j
      if (token[i] == "-include" && token[j] ~ /cmake_pch\.hxx$/) pch = token[j]
      if (token[i] == "-x" && token[i + 1] == "c++-header") header = 1
    }
    if (pch == "") next
    if (header) { built[pch] = options(n, token); next }
    ++users; user_pch[users] = pch; user_options[users] = options(n, token)
    user_file[users] = token[n]; sub(/"$/, "", user_file[users])
  }
  END {
    for (u = 1; u <= users; ++u) {
      pch = user_pch[u]
      if (!(pch in built)) { printf "%s: its precompiled header %s is built by no command\n", user_file[u], pch; bad = 1 }
      else if (!same(user_options[u], built[pch])) {
        printf "%s: compiled with %s against %s, built with %s\n", user_file[u], user_options[u], pch, built[pch]
        bad = 1
      }
    }
    if (bad) { print "sources and their precompiled headers disagree on code-generation options"; exit 1 }
    printf "%d sources agree with their precompiled headers\n", users
  }'
