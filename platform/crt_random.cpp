/*
 * Keeps one shared seed: each CrtRand steps it, and the result is bits 16 to 30 of the new seed.
 */
#include "platform/crt_random.h"

#include <ctime>

namespace {
UINT g_seed = 1;
}

void CrtSrand(UINT seed) {
    g_seed = seed;
}

int CrtRand() {
    g_seed = g_seed * 214013u + 2531011u;
    return int((g_seed >> 16) & 0x7FFF);
}

UINT CrtRandState() {
    return g_seed;
}

void CrtSrandFromTime() {
    CrtSrand(UINT(std::time(nullptr)));
}
