/* A slow disk for the tests of the real programs, preloaded into them
 * (LD_PRELOAD): a rename that begins while the file named by
 * VELKARO_SLOW_RENAME_WHILE exists waits until that file is removed, at most
 * VELKARO_SLOW_RENAME_MS milliseconds, before it is done, as on a busy disk
 * or a network home folder. A settings write renames its temporary file over
 * the settings file, so a test makes the write slow from a moment of its
 * choosing by creating that file, and ends the slowness by removing it once
 * it has seen what it waits for. Built without the sanitizers: it only
 * passes calls on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long millisecondsNow(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static void waitWhenAsked(void)
{
    const char* trigger = getenv("VELKARO_SLOW_RENAME_WHILE");
    const char* milliseconds = getenv("VELKARO_SLOW_RENAME_MS");
    if (trigger == NULL || milliseconds == NULL)
        return;
    const long long end = millisecondsNow() + strtol(milliseconds, NULL, 10);
    /* The file is looked for every 5 ms. */
    while (access(trigger, F_OK) == 0) {
        const long long left = end - millisecondsNow();
        if (left <= 0)
            return;
        struct timespec step = {0, (left < 5 ? left : 5) * 1000000L};
        while (nanosleep(&step, &step) != 0) {
        }
    }
}

int rename(const char* from, const char* to)
{
    static int (*next)(const char*, const char*);
    if (next == NULL)
        next = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    waitWhenAsked();
    return next(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static int (*next)(int, const char*, int, const char*);
    if (next == NULL)
        next = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    waitWhenAsked();
    return next(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    static int (*next)(int, const char*, int, const char*, unsigned int);
    if (next == NULL)
        next = (int (*)(int, const char*, int, const char*, unsigned int))dlsym(RTLD_NEXT, "renameat2");
    waitWhenAsked();
    return next(fromFolder, from, toFolder, to, flags);
}
