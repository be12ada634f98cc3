#pragma once

#include "common/VolumeAberto.h"
#include "summary/ResumoConjunto.h"

namespace triador::cli {

// The summary of an open set with one bar per file on a terminal and the stop on a signal.
ResumoConjunto ResumeNoTerminal(const VolumeAberto& volume);

}  // namespace triador::cli
