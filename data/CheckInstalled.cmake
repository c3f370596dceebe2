# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DROOT=<prefix> -DFILES=<a,b,...> -P CheckInstalled.cmake
# Fails unless every listed path exists under the installed prefix.
string(REPLACE "," ";" files "${FILES}")
set(missing "")
foreach(file IN LISTS files)
    if(NOT EXISTS "${ROOT}/${file}")
        list(APPEND missing "${file}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "Not installed under ${ROOT}: ${missing}")
endif()
