/*
 * Hands out one real clock, shared by its callers and made on first use.
 */
#include "model/Clock.h"

const Clock &Clock::system()
{
    static const Clock clock;
    return clock;
}
