# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DDESKTOP_FILE=<file> -P CheckNotSchemeHandler.cmake
# Ringloft hands tel:, sms:, mailto: and meeting URLs to other applications;
# declaring itself a handler of any URL scheme would send them back to it.
file(STRINGS "${DESKTOP_FILE}" mime_lines REGEX "^MimeType")
foreach(line IN LISTS mime_lines)
    if(line MATCHES "x-scheme-handler/")
        message(FATAL_ERROR "${DESKTOP_FILE} declares a URL scheme handler: ${line}")
    endif()
endforeach()
