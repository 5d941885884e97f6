# Fails unless the newest entry of the Debian changelog (its first line,
# "orvanume (VERSION) DISTRIBUTION; urgency=...") is for VERSION.
file(STRINGS ${CHANGELOG} first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^orvanume \\(([^)]*)\\) ")
    message(FATAL_ERROR "${CHANGELOG} does not start with an entry for orvanume: ${first_line}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "debian/changelog is at version ${CMAKE_MATCH_1}, res/version.h at ${VERSION}: "
                        "add an entry for ${VERSION} at its top")
endif()
