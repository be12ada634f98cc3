#pragma once

// The program's version, shown by --version and used by the package (CMake reads it here).
#define TRIADOR_VERSAO "2.09"
