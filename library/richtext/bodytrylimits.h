#ifndef QUILLON_RICHTEXT_BODYTRYLIMITS_H
#define QUILLON_RICHTEXT_BODYTRYLIMITS_H

// The limits a body's try in a process of its own runs under and is judged
// by (ProcessBodyTryRoad, ProcessBodyTry): apart from both, so that the try
// need not know the road that starts it.
struct BodyTryLimits
{
    // CPU time the read and the layout may take in the process, as so
    // many times what a bare read of a mebibyte of plain paragraphs took
    // there as it warmed: the window thread then does the same work in
    // about the same time, and a loaded machine slows both alike, so a
    // body is judged by its cost next to ordinary text however loaded
    // the machine, never by a figure of time (0: no body passes).
    int budgetRatio = 20;
    // Growth of the process's peak memory while it reads and lays out.
    long long peakGrowthKiB = 256 * 1024;
    // The process's whole CPU time (start-up included), after which the
    // system ends it, in seconds.
    int cpuLimitSeconds = 3;
    // Its data segment (heap and anonymous mappings), beyond which its
    // allocations fail. Not set under AddressSanitizer, which reserves
    // terabytes of shadow memory.
    long long dataLimitKiB = 512 * 1024;
    // Wall-clock time after which the process is killed: a loaded
    // machine gives it its CPU time slowly.
    int timeoutMs = 20000;
};

#endif
