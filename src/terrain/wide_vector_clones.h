#pragma once

// Marks a function whose loops the vectoriser widens: on x86-64 desktop Linux it is built twice, for AVX2
// and for the baseline, and the loader picks the one the processor runs. Elsewhere it does nothing.
// Only the vector width changes; every operation stays the same IEEE operation. g++ only: clang
// wants the attribute on a function's first declaration, which the headers do not carry.
#if defined(__x86_64__) && defined(__linux__) && !defined(__ANDROID__) && defined(__GNUC__) && !defined(__clang__)
#define TC_WIDE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TC_WIDE_VECTOR_CLONES
#endif
