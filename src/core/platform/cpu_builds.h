// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks a function with one build for x86-64 processors with AVX2 and one for all others, the
// processor's choice made when the program starts. Other architectures get the one build their
// compiler makes of the function's vector code.
#if defined(__x86_64__)
#define LETTORA_AVX2_AND_PORTABLE_BUILDS __attribute__((target_clones("avx2", "default")))
#else
#define LETTORA_AVX2_AND_PORTABLE_BUILDS
#endif
