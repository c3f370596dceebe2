# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSCRIPT=<check-format.sh> -DSTYLE=<.clang-format> -DWORK=<dir>
#       -P FormatCheckCatches.cmake
# WORK is not a git checkout of its own, so the check looks for files there.

set(misformatted "int  answer( ){return 42;}\n")

function(check_tree case want_rc)
    cmake_parse_arguments(ARG "" "" "NAMED;NOT_NAMED" ${ARGN})
    execute_process(COMMAND bash "${SCRIPT}" "${WORK}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL want_rc)
        message(FATAL_ERROR "${case}: exit ${rc}, expected ${want_rc}:\n${out}")
    endif()
    foreach(file IN LISTS ARG_NAMED)
        if(NOT out MATCHES "\n  ${file}\n")
            message(FATAL_ERROR "${case}: ${file} not listed:\n${out}")
        endif()
    endforeach()
    foreach(file IN LISTS ARG_NOT_NAMED)
        if(out MATCHES "  ${file}\n")
            message(FATAL_ERROR "${case}: ${file} listed:\n${out}")
        endif()
    endforeach()
endfunction()

file(REMOVE_RECURSE "${WORK}")
configure_file("${STYLE}" "${WORK}/.clang-format" COPYONLY)
file(WRITE "${WORK}/src/formatted.h" "int answer();\n")
file(WRITE "${WORK}/src/formatted.cpp" "int answer()\n{\n    return 42;\n}\n")
file(WRITE "${WORK}/build-release/generated.cpp" "${misformatted}")
file(WRITE "${WORK}/.cache/stale.h" "${misformatted}")

check_tree("formatted tree" 0)

file(WRITE "${WORK}/src/deep/misformatted.h" "${misformatted}")
file(WRITE "${WORK}/misformatted.cpp" "${misformatted}")
check_tree("two misformatted files" 1
    NAMED src/deep/misformatted.h misformatted.cpp
    NOT_NAMED src/formatted.h src/formatted.cpp build-release/generated.cpp .cache/stale.h)

file(REMOVE_RECURSE "${WORK}")
