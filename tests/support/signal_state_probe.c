/* Stands in for a program that the programs under test start (the editor,
 * the desktop's opener, an on-screen keyboard) and records the signal state
 * it started with: the SigBlk, SigIgn and SigCgt lines of /proc/self/status,
 * then one line per argument after its name, in brackets. The record goes to
 * "<the probe's own path>.signals", written whole and renamed into place, so
 * a reader never sees half of it.
 *
 * Compiled, never a shell script: a shell resets the mask of what it starts
 * and would hide what the starter passed on. Built without the sanitizers:
 * it only reads and writes. */
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 2;
    self[length] = '\0';
    char record[PATH_MAX + 16];
    char part[PATH_MAX + 32];
    snprintf(record, sizeof record, "%s.signals", self);
    snprintf(part, sizeof part, "%s.part", record);

    FILE* status = fopen("/proc/self/status", "r");
    FILE* out = fopen(part, "w");
    if (status == NULL || out == NULL)
        return 2;
    char line[256];
    while (fgets(line, sizeof line, status) != NULL) {
        if (strncmp(line, "SigBlk:", 7) == 0 || strncmp(line, "SigIgn:", 7) == 0 || strncmp(line, "SigCgt:", 7) == 0)
            fputs(line, out);
    }
    fclose(status);
    for (int i = 1; i < argc; ++i)
        fprintf(out, "[%s]\n", argv[i]);
    if (fclose(out) != 0 || rename(part, record) != 0)
        return 2;
    return 0;
}
