// The program's version, in one place: the version resource reads it here,
// and the build reads it for the project and its Debian package.
#pragma once

#define ORVA_VERSION_MAJOR 1
#define ORVA_VERSION_MINOR 0
#define ORVA_VERSION_PATCH 0
#define ORVA_VERSION_BUILD 1
#define ORVA_VERSION_TEXT "1, 0, 0, 1"
