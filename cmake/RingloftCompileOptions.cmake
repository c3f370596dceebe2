# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compile options shared by every target of the project.

add_library(ringloft_options INTERFACE)
target_compile_options(ringloft_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(RINGLOFT_WERROR)
    target_compile_options(ringloft_options INTERFACE -Werror)
endif()
target_compile_definitions(ringloft_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_FOREACH
    QT_NO_KEYWORDS
    RINGLOFT_APP_ID="${RINGLOFT_APP_ID}"
    RINGLOFT_VERSION="${PROJECT_VERSION}")

if(RINGLOFT_SANITIZE)
    # Line tables are all a sanitizer report needs, and a fraction of the
    # size and build time of full debug information.
    set(_ringloft_san -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined -g1)
    target_compile_options(ringloft_options INTERFACE ${_ringloft_san})
    target_link_options(ringloft_options INTERFACE ${_ringloft_san})
endif()

if(RINGLOFT_BUILD_FUZZERS)
    # The libraries the fuzzers link are instrumented for coverage and
    # checked by the sanitizers, undefined behaviour stopping the run like a
    # crash; each fuzzer adds libFuzzer's main.
    set(_ringloft_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
    target_compile_options(ringloft_options INTERFACE ${_ringloft_fuzz})
    target_link_options(ringloft_options INTERFACE -fsanitize=address,undefined)
endif()
