#pragma once
/*
 * The Fanuc NC interpreter plug-in (libTAVOFanuc.so).
 *
 * The main program loads the library by name for each use (dlopen), looks one
 * of the two exports up (dlsym), calls it and unloads the library again. The
 * exports are plain C functions; every string is UTF-8 and stays the caller's.
 * All state of an interpretation is made afresh inside each call, so nothing
 * carries over from one call to the next, loaded or not.
 *
 * Results come back as the return value and, for TAVOFanuc_Interpret, in the
 * two record files "NCProgram.sim" (the interpreted program) and "Error.sim"
 * (its errors and warnings) in the working folder. The record files of an
 * earlier run are removed first; new ones appear only when they are whole.
 * The plug-in also appends to its own log "TAVO-FANUC_ErrorLog.txt" there.
 *
 * The plug-in does not depend on any user-interface library. A caller that
 * wants to show progress and offer an Abort button passes a TAVOFanucProgress
 * whose callbacks are run on the caller's thread during the call.
 */

#ifdef __cplusplus
extern "C" {
#endif

/* Results of TAVOFanuc_Interpret. */
enum {
    TAVOFANUC_ERRORS = -1,          /* at least one error was written to Error.sim */
    TAVOFANUC_WARNINGS = 0,         /* finished; warnings only */
    TAVOFANUC_OK = 1,               /* finished; no error, no warning */
    TAVOFANUC_NO_MACHINE_DATA = 2,  /* the machine data file cannot be read; nothing else happened */
    TAVOFANUC_FILE_FAILED = 3,      /* the NC program cannot be read or a record file cannot be
                                       written; no record file of this or an earlier run is left */
    TAVOFANUC_ABORTED = 4           /* the user aborted; the record files end properly but hold
                                       only part of the program and must not be read as a result */
};

/* The editor pane holds programs shorter than this many bytes. The plug-in
   reads programs of any size as it needs them, in memory of its own size;
   a line longer than any block is cut and reported. */
enum { TAVOFANUC_PROGRAM_SIZE_LIMIT = 16777215 };

/* Results of TAVOFanuc_ToolChangePosition. */
enum {
    TAVOFANUC_POSITION_READ = 1,
    TAVOFANUC_POSITION_UNREADABLE = 2
};

/*
 * Progress display and abort. Every member may be null. `context` is handed
 * back to each callback unchanged.
 */
typedef struct TAVOFanucProgress {
    void* context;
    /* Number of lines of the program (called once before the first pass). */
    void (*setLineCount)(void* context, int lines);
    /* Number of lines read so far in the interpreting pass. */
    void (*setLinesChecked)(void* context, int lines);
    /* The status line: a text of the progress list, or the final counts. */
    void (*setStatus)(void* context, const char* text);
    /* Polled while the program is read; return nonzero to stop the run. */
    int (*abortRequested)(void* context);
    /* Nonzero: hold the first status for 1 s and the final counts for 2 s,
       so that a person can read them. Zero: no pauses. */
    int pauses;
} TAVOFanucProgress;

/*
 * Checks and interprets one NC program text file against one machine data
 * file and writes NCProgram.sim and Error.sim into the working folder.
 *
 *   ncProgramPath     full path of the NC program text
 *   workingFolder     folder of the record files and the log
 *   machineDataPath   full path of the machine data file (*.tfg, *.mfg)
 *   progressTexts     status texts by position (0 before the start, 1 while
 *                     tools are collected, 6 while the syntax is checked);
 *                     progressTextCount of them, may be null when the count is 0
 *   blockSkip         1 switches block skipping on; any other value leaves it off
 *   progress          progress display and abort, or null
 *
 * Returns one of the TAVOFANUC_ results above.
 */
__attribute__((visibility("default"))) int TAVOFanuc_Interpret(
    const char* ncProgramPath, const char* workingFolder, const char* machineDataPath,
    const char* const* progressTexts, int progressTextCount, int blockSkip,
    const TAVOFanucProgress* progress);

/*
 * Reads the tool change position of a machine data file into *x, *y, *z.
 * Returns TAVOFANUC_POSITION_READ, or TAVOFANUC_POSITION_UNREADABLE with the
 * three targets unchanged. Writes no log entry.
 */
__attribute__((visibility("default"))) int TAVOFanuc_ToolChangePosition(
    const char* machineDataPath, double* x, double* y, double* z);

/* Signatures for dlsym. */
typedef int (*TAVOFanuc_InterpretFn)(const char*, const char*, const char*, const char* const*, int,
                                     int, const TAVOFanucProgress*);
typedef int (*TAVOFanuc_ToolChangePositionFn)(const char*, double*, double*, double*);

#ifdef __cplusplus
}
#endif
