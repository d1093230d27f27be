/* A slow disk for the tests of the real programs, preloaded into them
 * (LD_PRELOAD): while the file named by VELKARO_SLOW_RENAME_WHILE exists,
 * every rename waits VELKARO_SLOW_RENAME_MS milliseconds before it is done,
 * as on a busy disk or a network home folder. A settings write renames its
 * temporary file over the settings file, so a test makes the write slow from
 * a moment of its choosing by creating that file. Built without the
 * sanitizers: it only passes calls on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void waitWhenAsked(void)
{
    const char* trigger = getenv("VELKARO_SLOW_RENAME_WHILE");
    const char* milliseconds = getenv("VELKARO_SLOW_RENAME_MS");
    if (trigger == NULL || milliseconds == NULL || access(trigger, F_OK) != 0)
        return;
    const long ms = strtol(milliseconds, NULL, 10);
    struct timespec left = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0) {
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
